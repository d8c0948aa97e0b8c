// fistline: the game in a window (--demo: the demo street).
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/DemoBenchmark.h"
#include "app/options/ProgramOptions.h"
#include "app/replay/Replay.h"
#include "content/ButtonPresses.h"
#include "content/demo/DemoScene.h"
#include "content/Game.h"
#include "content/GameState.h"
#include "content/autoplay/Autoplay.h"
#include "content/icon/IconScene.h"
#include "platform/app/Engine.h"
#include "platform/window/WindowBackend.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/openal/OpenALAudioBackend.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiDrawList.h"

int main(int argc, char** argv) {
  using namespace fl;
  ProgramOptions options;
  if (auto status = ParseProgramOptions(Program::Window, argc, argv, options, std::cout, std::cerr)) return *status;

  std::optional<Replay> replay;
  if (!options.replayFile.empty()) {
    std::string problem;
    replay = Replay::Load(options.replayFile, &problem);
    if (!replay) {
      std::cerr << "fistline: cannot replay " << options.replayFile << ": it " << problem << "\n";
      return badArgumentStatus;
    }
  }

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
    BuildIconScene(engine.scene, options.iconMaskable);
    return backend.Run();
  }
  window.pace = options.bench == 0;
  // The measurement's frames each advance 1/60 s, whatever the wall clock did: every
  // run draws the same frames, so two builds are measured on the same work.
  if (options.bench > 0) window.fixedStep = 1.0f / 60.0f;
  window.screenshots = options.screenshots;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  // A replay never touches the player's own saves: it runs in a folder of its own
  // unless --data-dir names one.
  std::unique_ptr<TempDataFolder> replayFolder;
  if (!options.dataDir.empty())
    DataFolder::SetCurrent(options.dataDir);
  else if (replay)
    replayFolder = std::make_unique<TempDataFolder>();
  if (replay) {
    if (!replay->Restore(DataFolder::Current())) return 1;
    PlayerPrefs::Reload();
    options.seed = replay->seed;
    window.frames = options.frames >= 0 ? std::min(options.frames, replay->frames) : replay->frames;
    // A long run (a soak's death) skips ahead: its last ten seconds play at real speed.
    window.fastForwardUntil = std::max(0L, window.frames - 600);
  }
  if (options.level) PlayerPrefs::SetInt("level", *options.level);
  Debug::Log("fistline: seed " + std::to_string(options.seed));
  // Recorded and replayed runs go on the simulator's fixed 1/60 s step.
  std::optional<Replay> record;
  if (!options.recordFile.empty()) record = Replay::Begin("fistline", options.seed, options.level, "", DataFolder::Current());
  if (record || replay) window.fixedStep = 1.0f / 60.0f;

  Engine engine({options.seed, false, options.mute}, OpenAudioDevice);
  // The bot cannot close an ad by itself: a simulated viewer does, unless told otherwise.
  // A replay gets the viewer its recorded run had.
  const bool autoWatch = replay ? replay->autoWatch : options.autoplay && !engine.ads->settings().watchSet;
  if (autoWatch) engine.ConfigureAds("watch=full");
  const std::string ads = replay ? replay->ads : options.ads;
  if (!ads.empty() && !engine.ConfigureAds(ads)) {
    std::cerr << "fistline: bad --ads " << ads << " (its log lines name each bad item)\n";
    return badArgumentStatus;
  }
  if (record) {
    record->ads = ads;
    record->autoWatch = autoWatch;
  }
  if (replay)
    engine.script = replay->input;
  else if (!LoadScriptedInput(Program::Window, options, engine.script, std::cerr))
    return badArgumentStatus;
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
    AddButtonPresses(engine, options.presses, options.pressList ? &std::cout : nullptr);
    if (options.autoplay) AddAutoplay(engine.scene, options.seed);
  }
  if (record) Input::Record(&record->input);
  int status = backend.Run();
  if (record) {
    Input::Record(nullptr);
    record->frames = engine.frame();
    if (!record->Save(options.recordFile)) status = 1;
  }
  if (!options.stateFile.empty()) {
    nlohmann::json state = GameStateJson();
    state["frames"] = engine.frame();
    state["seed"] = options.seed;
    if (!AtomicFile::Write(options.stateFile, JsonText(state, 2) + "\n")) {
      std::cerr << "fistline: cannot write the state file " << options.stateFile << "\n";
      status = 1;
    }
  }
  return status;
}
