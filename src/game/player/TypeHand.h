// The kind of a hand: unlocked step by step by winning levels, or bought with money
// in the shop. A hand of any other kind is owned from the start.
#pragma once

#include <cstdint>

namespace fl {

enum class TypeHand : int32_t { Progress = 0, Money = 1 };

inline const char* TypeHandName(TypeHand t) {
  switch (t) {
    case TypeHand::Progress: return "Progress";
    case TypeHand::Money: return "Money";
  }
  return "Other";
}

}  // namespace fl
