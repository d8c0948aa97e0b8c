// fistline: the game in a window (--demo: the demo street).
#include <iostream>
#include <string>

#include "app/DemoBenchmark.h"
#include "app/options/ProgramOptions.h"
#include "content/demo/DemoScene.h"
#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "content/icon/IconScene.h"
#include "platform/app/Engine.h"
#include "platform/window/WindowBackend.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiDrawList.h"

int main(int argc, char** argv) {
  using namespace fl;
  ProgramOptions options;
  if (auto status = ParseProgramOptions(Program::Window, argc, argv, options, std::cout, std::cerr)) return *status;

  WindowOptions window;
  window.frames = options.frames;
  if (options.iconSize > 0) {
    // The icon: a square window of its size, one settled frame, the PNG, done.
    window.width = window.height = options.iconSize;
    window.frames = 3;
    window.screenshots = {{3, options.iconPath}};
    Engine engine({options.seed, false, true});
    WindowBackend backend(engine);
    if (!backend.Open(window)) return 1;
    BuildIconScene(engine.scene);
    return backend.Run();
  }
  window.pace = options.bench == 0;
  window.screenshots = options.screenshots;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  if (!options.dataDir.empty()) DataFolder::SetCurrent(options.dataDir);
  if (options.level) PlayerPrefs::SetInt("level", *options.level);
  Debug::Log("fistline: seed " + std::to_string(options.seed));

  Engine engine({options.seed, false, options.mute});
  // The bot cannot close an ad by itself: a simulated viewer does, unless told otherwise.
  if (options.autoplay && !engine.ads->settings().watchSet) engine.ConfigureAds("watch=full");
  if (!options.ads.empty() && !engine.ConfigureAds(options.ads)) {
    std::cerr << "fistline: bad --ads " << options.ads << " (its log lines name each bad item)\n";
    return badArgumentStatus;
  }
  if (!LoadScriptedInput(Program::Window, options, engine.script, std::cerr)) return badArgumentStatus;
  WindowBackend backend(engine);
  if (!backend.Open(window)) return 1;
  if (options.bench > 0) {
    MeasureFrameRates(engine, backend, options.bench);
    return 0;
  }
  UiDrawList testUi;
  if (options.testScene) {
    BuildTestScene(engine.scene, testUi);
    backend.uiSource = [&testUi] { return &testUi; };
  } else if (options.demo) {
    BuildDemoScene(engine.scene);
    BuildDemoUi(engine.scene);
  } else {
    GameSetup game = CreateGame(engine.scene);
    if (options.play) AddPlayPress(engine.script, game, 1);
    if (options.shop) AddShopPress(engine.script, game, 1);
    if (options.autoplay) AddAutoplay(engine.scene, options.seed);
  }
  return backend.Run();
}
