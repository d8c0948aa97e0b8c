// fistline: the game in a window (--demo: the demo street).
#include <algorithm>
#include <string>

#include "app/DemoBenchmark.h"
#include "app/options/ProgramOptions.h"
#include "app/start/ProgramStart.h"
#include "content/demo/DemoScene.h"
#include "content/Game.h"
#include "content/icon/IconScene.h"
#include "platform/app/Engine.h"
#include "platform/window/WindowBackend.h"
#include "platform/core/Log.h"
#include "platform/openal/OpenALAudioBackend.h"
#include "platform/ui/UiDrawList.h"

int main(int argc, char** argv) {
  using namespace fl;
  ProgramStart start(Program::Window);
  if (auto status = start.Parse(argc, argv)) return *status;
  const ProgramOptions& options = start.options;

  WindowOptions window;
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
  if (auto status = start.Begin()) return *status;
  window.frames = start.frames;
  // A long run (a soak's death) skips ahead: its last ten seconds play at real speed.
  if (start.replay) window.fastForwardUntil = std::max(0L, window.frames - 600);
  Debug::Log("fistline: seed " + std::to_string(start.seed));
  // Recorded and replayed runs go on the simulator's fixed 1/60 s step.
  if (start.record || start.replay) window.fixedStep = 1.0f / 60.0f;

  Engine engine({start.seed, false, options.mute}, OpenAudioDevice);
  if (auto status = start.ConfigureAds(engine)) return *status;
  if (auto status = start.LoadInput(engine)) return *status;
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
    start.AddPlayers(engine, CreateGame(engine.scene));
  }
  int status = backend.Run();
  if (!start.SaveRecording(engine)) status = 1;
  if (!start.WriteState(start.State(engine))) status = 1;
  return status;
}
