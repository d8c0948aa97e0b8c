// The window's frame-rate measurement.
#include "app/DemoBenchmark.h"

#include <chrono>
#include <cstdio>

#include "content/demo/DemoScene.h"
#include "platform/app/Engine.h"
#include "platform/window/WindowBackend.h"

namespace fl {

namespace {
template <class F> double FramesPerSecond(int frames, F&& frame) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return seconds > 0 ? frames / seconds : 0;
}
}  // namespace

FrameRates MeasureFrameRates(Engine& engine, WindowBackend& window, int frames) {
  FrameRates rates;
  for (int i = 0; i < 10; ++i) window.StepEmpty();  // warm-up: first swaps set up buffers
  rates.emptyFps = FramesPerSecond(frames, [&] { window.StepEmpty(); });
  BuildBenchScene(engine.scene);
  for (int i = 0; i < 10; ++i) window.Step();  // warm-up: meshes reach the GPU
  rates.sceneFps = FramesPerSecond(frames, [&] { window.Step(); });
  const RenderStats& s = window.renderer().stats();
  std::printf("bench: %dx%d, %d frames each\n", window.drawableWidth(), window.drawableHeight(), frames);
  std::printf("bench: empty window %.1f fps (%.2f ms)\n", rates.emptyFps, 1000.0 / rates.emptyFps);
  std::printf("bench: scene %.1f fps (%.2f ms, %.0f%% of a 1/60 s frame): %d batches, %d instances, %d culled, "
              "%d particles, %d shadows\n",
              rates.sceneFps, 1000.0 / rates.sceneFps, 100.0 * 60.0 / rates.sceneFps, s.batches, s.instances, s.culled,
              s.particles, s.shadows);
  std::printf("bench: scene / empty = %.3f\n", rates.ratio());
  return rates;
}

}  // namespace fl
