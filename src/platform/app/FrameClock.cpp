// The window loop's frame clock (see FrameClock.h).
#include "platform/app/FrameClock.h"

namespace fl {

float FrameClock::Tick(uint64_t now, uint64_t ticksPerSecond, float firstFrame) {
  const bool first = !started_;
  const uint64_t since = now >= last_ ? now - last_ : 0;  // a counter that ran back: no time passed
  started_ = true;
  last_ = now;
  if (first || ticksPerSecond == 0) return firstFrame;
  return static_cast<float>(static_cast<double>(since) / static_cast<double>(ticksPerSecond));
}

}  // namespace fl
