// The renderer builds every shader program the game draws with when it starts,
// before the game's objects exist: a program built in play would load the driver's
// compiler again on top of the game's memory (about 6 MB on llvmpipe) and stall the
// frame that needs it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/gl/Renderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/window/WindowBackend.h"

namespace fl {
namespace {

TEST(RendererPrograms, PlayingALevelBuildsNoProgramAfterTheStart) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  Log::SetStderr(false);
  TempDataFolder folder;
  // A busy level under the bot: near and far scenery, figures, particles, the HUD.
  PlayerPrefs::SetInt("level", 81);
  Engine engine({3, false, true});
  WindowBackend backend(engine);
  WindowOptions options;
  options.pace = false;
  options.fixedStep = 1.0f / 60.0f;
  options.frames = 300;
  ASSERT_TRUE(backend.Open(options));
  const int atStart = Renderer::ProgramsBuilt();
  EXPECT_GE(atStart, 4);
  GameSetup game = CreateGame(engine.scene);
  AddPlayPress(engine.script, game, 1);
  AddAutoplay(engine.scene, 3);
  EXPECT_EQ(backend.Run(), 0);
  EXPECT_GT(backend.renderer().stats().batches, 0);
  EXPECT_EQ(Renderer::ProgramsBuilt(), atStart);
}

}  // namespace
}  // namespace fl
