// The window's frame-rate measurement.
#include "app/DemoBenchmark.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "content/demo/DemoScene.h"
#include "platform/app/Engine.h"
#include "platform/core/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/window/WindowBackend.h"

namespace fl {

namespace {
// Frames a second of wall time; `cpuMs`, when given, gets the process's processor
// time a frame over all its threads (a software rasteriser's included), which a
// busy machine inflates far less than the wall time.
template <class F> double FramesPerSecond(int frames, F&& frame, double* cpuMs = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  for (int i = 0; i < frames; ++i) frame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (cpuMs) *cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / std::max(1, frames);
  return seconds > 0 ? frames / seconds : 0;
}
}  // namespace

FrameRates MeasureFrameRates(Engine& engine, WindowBackend& window, int frames) {
  FrameRates rates;
  for (int i = 0; i < 10; ++i) window.StepEmpty();  // warm-up: first swaps set up buffers
  double emptyCpu = 0, gameCpu = 0;
  rates.emptyFps = FramesPerSecond(frames, [&] { window.StepEmpty(); }, &emptyCpu);
  BuildBenchScene(engine.scene);
  for (int i = 0; i < 10; ++i) window.Step();  // warm-up: meshes reach the GPU
  rates.sceneFps = FramesPerSecond(frames, [&] { window.Step(); });
  const RenderStats& s = window.renderer().stats();
  std::printf("bench: %dx%d, %d frames each\n", window.drawableWidth(), window.drawableHeight(), frames);
  std::printf("bench: empty window %.1f fps (%.2f ms; processor %.2f ms a frame)\n", rates.emptyFps,
              1000.0 / rates.emptyFps, emptyCpu);
  std::printf("bench: scene %.1f fps (%.2f ms, %.0f%% of a 1/60 s frame): %d batches, %d instances, %d culled, "
              "%d particles, %d shadows, %d triangles\n",
              rates.sceneFps, 1000.0 / rates.sceneFps, 100.0 * 60.0 / rates.sceneFps, s.batches, s.instances, s.culled,
              s.particles, s.shadows, s.triangles);
  std::printf("bench: scene / empty = %.3f\n", rates.ratio());

  // The game itself, level 81 in play, in a data folder of its own: the player's
  // stored progress is neither read nor changed.
  constexpr int gameLevel = 81;      // the densest normal band
  constexpr int framesIntoPlay = 120;  // past the Play press, the first enemies in range
  constexpr uint32_t gameSeed = 81;    // the same track and the same fight in every run
  engine.scene.Clear();
  {
    TempDataFolder data;
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("level", gameLevel);
    Random::InitState(gameSeed);
    engine.ConfigureAds("watch=full");  // the bot cannot close an ad; a simulated viewer does
    GameSetup game = CreateGame(engine.scene);
    AddPlayPress(engine.script, game, engine.frame() + 1);
    AddAutoplay(engine.scene, 5);
    for (int i = 0; i < framesIntoPlay; ++i) window.Step();
    rates.gameFps = FramesPerSecond(frames, [&] { window.Step(); }, &gameCpu);
    const RenderStats& g = window.renderer().stats();
    std::printf("bench: game, level %d in play %.1f fps (%.2f ms, %.0f%% of a 1/60 s frame): %d batches, %d instances, "
                "%d culled, %d particles, %d shadows, %d triangles\n",
                gameLevel, rates.gameFps, 1000.0 / rates.gameFps, 100.0 * 60.0 / rates.gameFps, g.batches, g.instances,
                g.culled, g.particles, g.shadows, g.triangles);
    std::printf("bench: game, processor %.2f ms a frame over all threads (%.2f empty frames)\n", gameCpu,
                emptyCpu > 0 ? gameCpu / emptyCpu : 0.0);
    double emptyAfterCpu = 0;
    rates.emptyAfterFps = FramesPerSecond(frames, [&] { window.StepEmpty(); }, &emptyAfterCpu);
    std::printf("bench: empty window again %.1f fps (%.2f ms; processor %.2f ms a frame); the mean empty frame %.2f ms\n",
                rates.emptyAfterFps, 1000.0 / rates.emptyAfterFps, emptyAfterCpu, rates.emptyFrameMs());
    const double budget = 3;  // a game frame may take three empty frames
    std::printf("bench: game frame = %.2f empty frames, budget %.0f: %s\n", rates.gameFrameInEmptyFrames(), budget,
                rates.gameFrameInEmptyFrames() <= budget ? "within" : "OVER");
    engine.scene.Clear();  // while its data folder is still there
  }
  PlayerPrefs::Reload();
  return rates;
}

}  // namespace fl
