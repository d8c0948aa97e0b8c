// No include runs the wrong way between the layers, and the check itself catches
// each kind of wrong edge with the file and line it is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/IncludeRules.h"

using namespace fl::rules;

// Runs the include rules twice: over the real source tree, and over a table of made-up edges. The
// tree test joins each Violation's Describe() into one report, so a single failure lists them all.
// The parameterised test hands CheckFile a path and a short text directly, so the files named in
// the table are not opened. Both go through CheckFile, which CheckTree calls for each source, so
// the table vouches for the check that the tree test relies on.
TEST(IncludeEdges, NoSourceFileIncludesTheWrongWay) {
  const std::vector<Violation> found = CheckTree(std::filesystem::path(FISTLINE_SOURCE_DIR) / "src");
  std::string report;
  for (const Violation& v : found) report += "\n  " + v.Describe();
  EXPECT_TRUE(found.empty()) << found.size() << " wrong-way includes:" << report;
}

namespace {
struct Edge {
  const char* name;
  const char* file;     // below src/
  const char* include;  // the line as written
  // True expects exactly one Violation, false expects none.
  bool wrong;
};

// A wrong row must break one rule only, since CheckFile reports a back-end header and a wrong-way
// path separately. Quoted includes that name no layer resolve from the file's folder:
// "../../content/Layers.h" in game/enemies/ becomes content/Layers.h and is wrong, while
// "Bullet.h" becomes game/enemies/Bullet.h and is allowed.
const Edge edges[] = {
    {"PlatformToGame", "platform/scene/Scene.cpp", "#include \"game/enemies/Enemy.h\"", true},
    {"PlatformToContent", "platform/ui/Canvas.h", "#include \"content/Layers.h\"", true},
    {"PlatformToProgram", "platform/app/Engine.cpp", "#include \"app/DemoBenchmark.h\"", true},
    {"GameToContent", "game/enemies/Enemy.cpp", "#include \"content/Layers.h\"", true},
    {"GameToContentRelative", "game/enemies/Enemy.cpp", "#include \"../../content/Layers.h\"", true},
    {"GameToSdl", "game/flow/GameController.cpp", "#include <SDL.h>", true},
    {"GameToGl", "game/level/Cube.cpp", "#include <epoxy/gl.h>", true},
    {"GameToBullet", "game/enemies/Enemy.cpp", "#include <btBulletDynamicsCommon.h>", true},
    {"GameToOpenAl", "game/audio/AudioManager.cpp", "  #  include <AL/al.h>", true},
    {"GameToBulletAdapterInside", "game/enemies/Enemy.cpp", "#include \"platform/physics/BulletWorld.h\"", true},
    {"ContentToWindow", "content/demo/DemoScene.cpp", "#include \"platform/window/WindowBackend.h\"", true},
    {"EngineToRenderer", "platform/app/Engine.cpp", "#include \"platform/gl/Renderer.h\"", true},
    {"PhysicsToSdl", "platform/physics/Physics.cpp", "#include <SDL2/SDL.h>", true},
    {"AudioToOpenAl", "platform/audio/AudioSystem.cpp", "#include <AL/alc.h>", true},
    {"EngineToSoundDevice", "platform/app/Engine.cpp", "#include \"platform/openal/OpenALAudioBackend.h\"", true},
    {"WindowToSoundDevice", "platform/window/WindowBackend.cpp", "#include \"platform/openal/OpenALAudioBackend.h\"", true},
    {"GameToPlatform", "game/enemies/Enemy.cpp", "#include \"platform/scene/GameObject.h\"", false},
    {"ContentToGame", "content/Game.cpp", "#include \"game/flow/GameController.h\"", false},
    {"ProgramToWindow", "app/fistline.cpp", "#include \"platform/window/WindowBackend.h\"", false},
    {"WindowToRenderer", "platform/window/WindowBackend.h", "#include \"platform/gl/Renderer.h\"", false},
    {"PhysicsToBullet", "platform/physics/BulletWorld.h", "#include <btBulletDynamicsCommon.h>", false},
    {"SoundDeviceToOpenAl", "platform/openal/OpenALAudioBackend.cpp", "#include <AL/alc.h>", false},
    {"ProgramToSoundDevice", "app/fistline.cpp", "#include \"platform/openal/OpenALAudioBackend.h\"", false},
    {"SameFolderRelative", "game/enemies/Enemy.cpp", "#include \"Bullet.h\"", false},
    {"CommentedOut", "platform/scene/Scene.cpp", "// #include \"game/enemies/Enemy.h\"", false},
};

class IncludeEdge : public ::testing::TestWithParam<Edge> {};
}  // namespace

TEST_P(IncludeEdge, IsCaughtAtItsFileAndLineOnlyWhenWrong) {
  const Edge& e = GetParam();
  const std::string text = std::string("// one line first\n\n") + e.include + "\n";
  const std::vector<Violation> found = CheckFile(e.file, text);
  if (!e.wrong) {
    // The message is built only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(found.empty()) << found.front().Describe();
    return;
  }
  // ASSERT, not EXPECT: the lines below index found[0].
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, e.file);
  EXPECT_EQ(found[0].line, 3);
  // Only the start is compared, leaving the reason's wording free; "#include " is spelt evenly
  // even for the row written "  #  include".
  EXPECT_EQ(found[0].Describe().rfind(std::string("src/") + e.file + ":3: #include ", 0), 0u) << found[0].Describe();
}

// GoogleTest needs these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Edges, IncludeEdge, ::testing::ValuesIn(edges),
                         [](const ::testing::TestParamInfo<Edge>& testCase) { return std::string(testCase.param.name); });
