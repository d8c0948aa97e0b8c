// The hand table's scene data: every hand's name, kind, price and look. The money
// hands come first (the shop's draw uses one index for a money hand's place in
// both lists), then the progress hands in the order the end-of-level milestones
// (levels 20, 40, 60, 80) earn them. Hand 0 is owned from the start.
#pragma once

#include <vector>

#include "game/player/TypeHand.h"
#include "platform/core/Math.h"

namespace fl {

// What a pair of fists carries beyond the glove itself.
enum class HandTrim { None, Spikes, Flames, Studs, Wraps, Crystals, Bolts, Dots, Rivets, Claws, Cracks, Stars, Brass };

struct HandLook {
  const char* name;
  TypeHand th;
  float cost;        // the money hand's listed price (the draw charges by the price rule)
  Color glove;       // the fist
  Color dark;        // thumb and shading
  Color cuff;
  Color sleeve;
  Color trimColor;
  HandTrim trim;
  bool owned;        // authored unlock: the state of a fresh installation
};

const std::vector<HandLook>& HandLooks();

}  // namespace fl
