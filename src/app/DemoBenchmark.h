// The window's frame-rate measurement: an empty window (clear and swap) and the
// crowded bench scene, in one run, unpaced.
#pragma once

namespace fl {

class Engine;
class WindowBackend;

struct FrameRates {
  double emptyFps = 0;   // frames per second clearing and swapping only
  double sceneFps = 0;   // frames per second of the bench scene (full engine frames)
  double ratio() const { return emptyFps > 0 ? sceneFps / emptyFps : 0; }
};

// Builds the bench scene into the engine's scene and measures `frames` frames of
// each; prints both rates, their ratio and the scene frame's share of 1/60 s.
FrameRates MeasureFrameRates(Engine& engine, WindowBackend& window, int frames);

}  // namespace fl
