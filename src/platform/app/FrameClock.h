// The real time each frame of a window's loop advances the game, from a tick
// counter: the time since the previous frame began. The first frame has no
// previous one and is one frame long, so the program's start-up (building the
// game, opening the window, compiling shaders) is not played as game time.
#pragma once

#include <cstdint>

namespace fl {

class FrameClock {
 public:
  // The seconds the frame beginning at tick `now` advances (`ticksPerSecond` ticks
  // a second): `firstFrame` for the first call, the time since the previous call
  // after that.
  float Tick(uint64_t now, uint64_t ticksPerSecond, float firstFrame);

 private:
  uint64_t last_ = 0;     // the tick the previous frame began at
  bool started_ = false;  // a frame has begun
};

}  // namespace fl
