// xorshift128 (Marsaglia), seeded the way many engines seed it: each word from the last.
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace fl {

void XorShift128::Seed(uint32_t seed) {
  x_ = seed;
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
  if ((x_ | y_ | z_ | w_) == 0) w_ = 1;  // the all-zero state never leaves zero
}

uint32_t XorShift128::Next() {
  uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

float XorShift128::Value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

int XorShift128::Range(int a, int b) {
  if (a == b) return a;
  // [a, b) for a < b; for a > b the draw lies in (b, a], mirroring the usual engine rule.
  if (a < b) {
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Next() % span));
  }
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
  return static_cast<int>(a - static_cast<int64_t>(Next() % span));
}

float XorShift128::Range(float a, float b) { return a + (b - a) * Value(); }

Vector2 XorShift128::InsideUnitCircle() {
  float angle = Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(Value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Vector3 XorShift128::InsideUnitSphere() {
  // Uniform in the ball: a random direction at a cube-root radius.
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, 2.0f * Mathf::PI);
  float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
  float r = std::cbrt(Value());
  return {r * s * std::cos(angle), r * s * std::sin(angle), r * z};
}

XorShift128& Random::Generator() {
  static XorShift128 generator(static_cast<uint32_t>(1));
  return generator;
}

}  // namespace fl
