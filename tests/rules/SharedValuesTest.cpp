// Values the engine and the game share have one home each: the physics layers
// (game/Layers.h), the canvas reference size (platform/core/CanvasSpace.h), the
// fixed step (Time::fixedDeltaTime), the screens' colours (ScreenColors in
// content/screens/ScreenParts.h) and the levels that start the progress hands
// (Popup_EndGame::milestoneLevels). A bare copy elsewhere is named by file and line.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rules/SourceTree.h"

namespace fl::rules {
namespace {

struct Copy {
  const char* name;
  std::regex pattern;               // on a line of code, comments removed
  std::vector<std::string> scope;   // prefixes below src/ where a copy is wrong
  std::string home;                 // the one file that may hold the value
};

const char* const screenParts = "content/screens/ScreenParts.h";

// One copy rule per colour ScreenColors defines, read from its home: the value as
// written there (a hex code, or the four channels of a brace), in any case and
// spacing, anywhere in the screens' layouts.
std::vector<Copy> ScreenColourCopies(const std::string& homeText) {
  static const std::regex colour(R"(inline const Color (\w+)\s*(?:=\s*Color::Hex\((0x[0-9a-fA-F]+)\)|\{([^}]*)\}))");
  static std::vector<std::string> names;  // the rules' names point into this
  std::vector<Copy> copies;
  for (std::sregex_iterator m(homeText.begin(), homeText.end(), colour), end; m != end; ++m) {
    std::string pattern;
    if ((*m)[2].matched) {
      pattern = "\\b" + (*m)[2].str() + "\\b";
    } else {
      std::istringstream channels((*m)[3].str());
      std::string channel;
      while (std::getline(channels, channel, ',')) {
        channel = std::regex_replace(channel, std::regex(R"(^\s+|\s+$)"), "");
        pattern += (pattern.empty() ? "" : "\\s*,\\s*") + std::regex_replace(channel, std::regex(R"(\.)"), "\\.");
      }
      pattern = "\\{\\s*" + pattern + "\\s*\\}";
    }
    names.push_back("the colour ScreenColors::" + (*m)[1].str());
    copies.push_back({names.back().c_str(), std::regex(pattern, std::regex::icase), {"content/screens/"}, screenParts});
  }
  return copies;
}

std::string ReadSource(const std::string& path) {
  std::ifstream in(std::filesystem::path(FISTLINE_SOURCE_DIR) / "src" / path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::vector<Copy>& Copies() {
  static const std::vector<Copy> copies = [] {
    std::vector<Copy> c = {
        {"a layer number", std::regex(R"([lL]ayer\w*\s*=\s*[0-9]+\b)"), {"game/", "content/"}, "game/Layers.h"},
        {"the canvas size", std::regex(R"(\b720(\.0f?)?\b.*\b1280(\.0f?)?\b)"), {""}, "platform/core/CanvasSpace.h"},
        {"a fixed step", std::regex(R"(fixedDeltaTime\s*=\s*[0-9.])"), {""}, "platform/core/Time.h"},
        {"the milestone levels", std::regex(R"(\b20\b\D{1,16}\b40\b\D{1,16}\b60\b\D{1,16}\b80\b)"), {"game/", "content/"},
         "game/screens/Popup_EndGame.h"},
    };
    for (Copy& colour : ScreenColourCopies(ReadSource(screenParts))) c.push_back(std::move(colour));
    return c;
  }();
  return copies;
}

std::vector<std::string> CopiesIn(const std::string& path, const std::string& text) {
  std::vector<std::string> found;
  for (const Copy& c : Copies()) {
    bool inScope = false;
    for (const std::string& prefix : c.scope) inScope = inScope || path.rfind(prefix, 0) == 0;
    if (!inScope || path == c.home) continue;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (std::regex_search(CodeOf(line), c.pattern))
        found.push_back("src/" + path + ":" + std::to_string(number) + ": " + c.name + " belongs in src/" + c.home);
  }
  return found;
}

TEST(SharedValues, EachHasOneHome) {
  std::vector<std::string> found;
  ForEachSource(std::filesystem::path(FISTLINE_SOURCE_DIR) / "src",
                [&found](const std::string& path, const std::string& text) {
                  for (std::string& f : CopiesIn(path, text)) found.push_back(std::move(f));
                });
  std::string report;
  for (const std::string& f : found) report += "\n  " + f;
  EXPECT_TRUE(found.empty()) << report;
}

TEST(SharedValues, ACopyIsFoundAtItsLineAndTheHomeIsNot) {
  EXPECT_EQ(CopiesIn("game/enemies/Enemy.h", "// layers\n  static constexpr int hitLayer = 7;\n"),
            (std::vector<std::string>{"src/game/enemies/Enemy.h:2: a layer number belongs in src/game/Layers.h"}));
  EXPECT_EQ(CopiesIn("content/Game.cpp", "  return {c.x * 720.0f / w, c.y * 1280.0f / h};\n").size(), 1u);
  EXPECT_EQ(CopiesIn("platform/physics/PhysicsWorld.h", "static constexpr float fixedDeltaTime = 0.02f;\n").size(), 1u);
  EXPECT_TRUE(CopiesIn("game/Layers.h", "inline constexpr int Hittable = 7;\n").empty());
  EXPECT_TRUE(CopiesIn("platform/core/CanvasSpace.h", "referenceWidth = 720; // 720 x 1280\n").empty());
  EXPECT_TRUE(CopiesIn("game/enemies/Enemy.h", "  int offLayer = Layers::HitZoneOff;  // was layer = 3\n").empty());
  EXPECT_TRUE(CopiesIn("platform/physics/Test.cpp", "o->layer = 5;\n").empty());  // the engine's own tests of layers
  EXPECT_TRUE(CopiesIn("content/audio/SoundEffects.cpp", ".hz = 360, .hzEnd = 1280,\n").empty());
}

TEST(SharedValues, EveryScreenColourHasARule) {
  // Each colour ScreenColors defines, the hex codes and the braces alike.
  const std::string home = ReadSource(screenParts);
  size_t defined = 0;
  for (size_t at = home.find("inline const Color "); at != std::string::npos; at = home.find("inline const Color ", at + 1))
    ++defined;
  EXPECT_GE(defined, 2u);
  EXPECT_EQ(ScreenColourCopies(home).size(), defined);
}

TEST(SharedValues, AScreenColourOrMilestoneCopyIsFound) {
  const std::string home =
      "inline const Color playGreen = Color::Hex(0x37c85a);\ninline const Color pillDark{0.1f, 0.08f, 0.18f, 0.72f};\n";
  std::vector<std::string> found;
  for (const Copy& c : ScreenColourCopies(home))
    for (const char* line : {"const Color buyGreen = Color::Hex(0x37C85A);", "Fill(o, Color{0.1f,0.08f, 0.18f , 0.72f}, 29);",
                             "Fill(o, Color{0.1f, 0.08f, 0.18f, 0.85f}, 29);", "H::Hex(0x37c85a0)"})
      if (std::regex_search(line, c.pattern)) found.push_back(std::string(c.name) + ": " + line);
  EXPECT_EQ(found, (std::vector<std::string>{
                       "the colour ScreenColors::playGreen: const Color buyGreen = Color::Hex(0x37C85A);",
                       "the colour ScreenColors::pillDark: Fill(o, Color{0.1f,0.08f, 0.18f , 0.72f}, 29);"}));
  // The tree's own colours, in and out of the screens' scope.
  EXPECT_EQ(CopiesIn("content/screens/ShopScreen.cpp", "\nconst Color backBlue = Color::Hex(0x3a86ff);\n"),
            (std::vector<std::string>{
                "src/content/screens/ShopScreen.cpp:2: the colour ScreenColors::settingsBlue belongs in src/" +
                std::string(screenParts)}));
  EXPECT_TRUE(CopiesIn("content/hand/HandLooks.cpp", "H::Hex(0x3a86ff),\n").empty());
  EXPECT_TRUE(CopiesIn(screenParts, "inline const Color settingsBlue = Color::Hex(0x3a86ff);\n").empty());
  EXPECT_EQ(CopiesIn("content/screens/ShopScreen.cpp", "constexpr int milestoneLevel[] = {20, 40, 60, 80};\n"),
            (std::vector<std::string>{
                "src/content/screens/ShopScreen.cpp:1: the milestone levels belongs in src/game/screens/Popup_EndGame.h"}));
  EXPECT_TRUE(CopiesIn("game/screens/Popup_EndGame.h", "  static constexpr int32_t milestoneLevels[] = {20, 40, 60, 80};\n").empty());
  EXPECT_TRUE(CopiesIn("content/hand/HandLooks.h", "// (levels 20, 40, 60, 80) earn them.\n").empty());
}

}  // namespace
}  // namespace fl::rules
