// The kind of a level: every fifth level number is a boss level.
#pragma once

#include <cstdint>

namespace fl {

enum class Wave : int32_t { Normal = 0, Boss = 1 };

inline const char* WaveName(Wave w) { return w == Wave::Boss ? "Boss" : "Normal"; }

}  // namespace fl
