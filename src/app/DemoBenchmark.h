// The window's frame-rate measurement: an empty window (clear and swap), the
// crowded bench scene and the real game (level 81 in play under the autoplay bot,
// in a data folder of its own, from a fixed seed), in one run, unpaced.
#pragma once

namespace fl {

class Engine;
class WindowBackend;

struct FrameRates {
  double emptyFps = 0;   // frames per second clearing and swapping only
  double sceneFps = 0;   // frames per second of the bench scene (full engine frames)
  double gameFps = 0;    // frames per second of the game on level 81 in play
  double emptyAfterFps = 0;  // the empty window again, right after the game (0: not measured)
  double ratio() const { return emptyFps > 0 ? sceneFps / emptyFps : 0; }
  // An empty frame's time (ms): the mean of the measurements before and after the
  // game, so that a machine's load changing during the run moves both figures alike.
  double emptyFrameMs() const {
    if (emptyFps <= 0) return 0;
    return emptyAfterFps > 0 ? 500.0 / emptyFps + 500.0 / emptyAfterFps : 1000.0 / emptyFps;
  }
  // A game frame's time in empty frames' times (its budget: 3).
  double gameFrameInEmptyFrames() const { return gameFps > 0 && emptyFrameMs() > 0 ? 1000.0 / gameFps / emptyFrameMs() : 0; }
};

// Builds the bench scene into the engine's scene and measures `frames` frames of
// each; then clears it and plays the game; prints the rates, their ratios and each
// frame's share of 1/60 s.
FrameRates MeasureFrameRates(Engine& engine, WindowBackend& window, int frames);

}  // namespace fl
