// fistline: the game in a window (--demo: the demo street).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "content/demo/DemoBenchmark.h"
#include "content/demo/DemoScene.h"
#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "platform/app/Engine.h"
#include "platform/app/WindowBackend.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiDrawList.h"

int main(int argc, char** argv) {
  using namespace fl;
  CLI::App app{"Fistline"};
  long frames = -1;
  std::vector<std::string> screenshots;
  std::string inputFile, dataDir, ads;
  uint32_t seed = 1;
  bool mute = false, demo = false, testScene = false;
  int bench = 0;
  int level = 0;
  bool play = false;
  bool autoplay = false;
  app.add_option("--frames", frames, "quit after N frames");
  app.add_option("--screenshot", screenshots, "FRAME:PATH, a PNG of the window after that frame (repeatable)");
  app.add_option("--input", inputFile, "scripted pointer events");
  app.add_option("--seed", seed, "random seed");
  app.add_option("--data-dir", dataDir, "data folder");
  app.add_flag("--mute", mute, "no sound");
  app.add_flag("--demo", demo, "the demo street");
  app.add_flag("--test-scene", testScene, "the fixed test picture");
  app.add_option("--level", level, "store this level number before the game starts");
  app.add_flag("--play", play, "press Play on the home screen on frame 1");
  app.add_flag("--autoplay", autoplay, "a bot plays through the pointer: taps threats and go-on buttons");
  app.add_option("--ads", ads, "the local ad network: fill=0..1,load=SECONDS,fail=N,watch=full|close-early|click|none");
  app.add_option("--bench", bench, "measure N frames of an empty window and of a crowded scene, then quit");
  CLI11_PARSE(app, argc, argv);

  WindowOptions window;
  window.frames = frames;
  window.pace = bench == 0;
  for (const std::string& s : screenshots) {
    const size_t colon = s.find(':');
    long at = -1;
    try {
      at = colon == std::string::npos ? -1 : std::stol(s.substr(0, colon));
    } catch (const std::exception&) {
    }
    if (at < 1 || colon + 1 >= s.size()) {
      Debug::LogError("--screenshot wants FRAME:PATH with FRAME >= 1, not \"" + s + "\"");
      return 2;
    }
    window.screenshots.push_back({at, s.substr(colon + 1)});
  }
  if (!dataDir.empty()) DataFolder::SetCurrent(dataDir);
  if (level != 0) PlayerPrefs::SetInt("level", level);

  Engine engine({seed, false, mute});
  // The bot cannot close an ad by itself: a simulated viewer does, unless told otherwise.
  if (autoplay && !engine.ads->settings().watchSet) engine.ConfigureAds("watch=full");
  if (!ads.empty() && !engine.ConfigureAds(ads)) {
    Debug::LogError("--ads wants fill=0..1,load=SECONDS,fail=N,watch=full|close-early|click|none, not \"" + ads + "\"");
    return 2;
  }
  if (!inputFile.empty()) {
    std::ifstream in(inputFile);
    if (!in) {
      Debug::LogError("cannot read input script " + inputFile);
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    engine.script.Merge(InputScript::Parse(text.str(), inputFile));
  }
  WindowBackend backend(engine);
  if (!backend.Open(window)) return 1;
  if (bench > 0) {
    MeasureFrameRates(engine, backend, bench);
    return 0;
  }
  UiDrawList testUi;
  if (testScene) {
    BuildTestScene(engine.scene, testUi);
    backend.uiSource = [&testUi] { return &testUi; };
  } else if (demo) {
    BuildDemoScene(engine.scene);
    BuildDemoUi(engine.scene);
  } else {
    GameSetup game = CreateGame(engine.scene);
    if (play) AddPlayPress(engine.script, game, 1);
    if (autoplay) AddAutoplay(engine.scene, seed);
  }
  return backend.Run();
}
