// Values the engine and the game share have one home each: the physics layers
// (game/Layers.h), the canvas reference size (platform/core/CanvasSpace.h) and the
// fixed step (Time::fixedDeltaTime). A bare copy elsewhere is named by file and line.
#include <gtest/gtest.h>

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

const std::vector<Copy>& Copies() {
  static const std::vector<Copy> copies = {
      {"a layer number", std::regex(R"([lL]ayer\w*\s*=\s*[0-9]+\b)"), {"game/", "content/"}, "game/Layers.h"},
      {"the canvas size", std::regex(R"(\b720(\.0f?)?\b.*\b1280(\.0f?)?\b)"), {""}, "platform/core/CanvasSpace.h"},
      {"a fixed step", std::regex(R"(fixedDeltaTime\s*=\s*[0-9.])"), {""}, "platform/core/Time.h"},
  };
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

}  // namespace
}  // namespace fl::rules
