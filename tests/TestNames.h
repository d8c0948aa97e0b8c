// Pieces of readable names for parameterised cases: a test's name must be letters,
// digits and underscores, so "-40" reads "Minus40" and "99.9" reads "99_9".
#pragma once

#include <cstdio>
#include <string>

namespace fl::test {

inline std::string NameOf(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  std::string out;
  for (const char* c = text; *c; ++c) {
    if (*c == '-') out += "Minus";
    else if (*c == '.') out += '_';
    else if (*c == '+') continue;
    else out += *c;
  }
  return out;
}

inline std::string NameOf(long long value) {
  return value < 0 ? "Minus" + std::to_string(-(value + 1) + 1ULL) : std::to_string(value);
}
inline std::string NameOf(int value) { return NameOf(static_cast<long long>(value)); }

}  // namespace fl::test
