// The one global random generator: xorshift128, seedable, with the draws game code uses.
// Range(int a, int b) draws from [a, b); Range(float a, float b) from [a, b], both ends possible.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace fl {

class XorShift128 {
 public:
  explicit XorShift128(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t Next();
  float Value();                       // [0, 1], both ends possible
  int Range(int a, int b);             // [a, b); a when a == b; (b, a] when a > b
  float Range(float a, float b);       // [a, b]
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();

 private:
  uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

// Static face of the global generator, named as game code reads it.
struct Random {
  static XorShift128& Generator();
  static void InitState(uint32_t seed) { Generator().Seed(seed); }
  static int Range(int a, int b) { return Generator().Range(a, b); }
  static float Range(float a, float b) { return Generator().Range(a, b); }
  static float value() { return Generator().Value(); }
  static Vector2 insideUnitCircle() { return Generator().InsideUnitCircle(); }
  static Vector3 insideUnitSphere() { return Generator().InsideUnitSphere(); }
};

}  // namespace fl
