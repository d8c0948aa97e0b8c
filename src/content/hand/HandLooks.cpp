// The hand table. Prices climb like the draw's price rule (100, then 200 more a
// hand), so the listed price tells a player roughly what the draw will ask.
#include "content/hand/HandLooks.h"

namespace fl {

// Holds the fixed list of hands and hands out one shared, read-only copy of it. A hand's place in
// the list is its identity for callers: RegisterDefaultHand takes the front entry as the fallback
// look, so the first row must stay a complete, wearable hand. The list is built on the first call
// and lives until the program ends.
const std::vector<HandLook>& HandLooks() {
  using T = TypeHand;
  using H = Color;
  // Rows fill HandLook by position: name, kind, cost, then glove, dark, cuff, sleeve and trim
  // colours, trim, owned. The five colours share a type, so two swapped ones still compile. After
  // the free first hand, the money hand at index n costs 100 + 200 * (n - 1): Punk Studs at index
  // 9 costs 1700. A new money hand belongs before the first Progress row, or the indexes shared
  // with the shop's draw no longer match.
  static const std::vector<HandLook> looks = {
      {"Red Champ", T::Money, 0, H::Hex(0xe8262f), H::Hex(0xa5141d), H::Hex(0xf6f3ea), H::Hex(0x3a86ff),
       H::Hex(0xffffff), HandTrim::None, true},
      {"Blue Bomber", T::Money, 100, H::Hex(0x2f7bff), H::Hex(0x1a4bb0), H::Hex(0xffffff), H::Hex(0x26204a),
       H::Hex(0xffd23f), HandTrim::Stars, false},
      {"Iron Spikes", T::Money, 300, H::Hex(0x5a5f6b), H::Hex(0x34373f), H::Hex(0x9aa4b1), H::Hex(0x1d1d24),
       H::Hex(0xdfe6ee), HandTrim::Spikes, false},
      {"Golden Knuckles", T::Money, 500, H::Hex(0xffc21a), H::Hex(0xc78a00), H::Hex(0x7a4622), H::Hex(0x3b2a1a),
       H::Hex(0xfff3b0), HandTrim::Brass, false},
      {"Fire Fists", T::Money, 700, H::Hex(0xff6a13), H::Hex(0xc23b00), H::Hex(0x3b1f14), H::Hex(0x1d1d24),
       H::Hex(0xffd23f), HandTrim::Flames, false},
      {"Toxic Slime", T::Money, 900, H::Hex(0x7ee03a), H::Hex(0x3f9a1a), H::Hex(0x2a2a2a), H::Hex(0x5b2a86),
       H::Hex(0xd8ff5a), HandTrim::Dots, false},
      {"Ice Breaker", T::Money, 1100, H::Hex(0x8fe8ff), H::Hex(0x3fb0d8), H::Hex(0xffffff), H::Hex(0x1f4f8a),
       H::Hex(0xe8fbff), HandTrim::Crystals, false},
      {"Street Wraps", T::Money, 1300, H::Hex(0xf1e3c8), H::Hex(0xc9b38a), H::Hex(0xe8383d), H::Hex(0x3b3f4a),
       H::Hex(0xb99a6a), HandTrim::Wraps, false},
      {"Thunder Punch", T::Money, 1500, H::Hex(0x8f4fe0), H::Hex(0x5a2aa8), H::Hex(0x1d1d24), H::Hex(0x231a3d),
       H::Hex(0xffe23f), HandTrim::Bolts, false},
      {"Punk Studs", T::Money, 1700, H::Hex(0x1d1d24), H::Hex(0x000000), H::Hex(0xff3fb4), H::Hex(0xff3fb4),
       H::Hex(0xd0d6de), HandTrim::Studs, false},
      // Earned at the milestones, in this order.
      {"Robo Fist", T::Progress, 0, H::Hex(0xb8c2cf), H::Hex(0x6b7584), H::Hex(0x3a86ff), H::Hex(0x3b3f4a),
       H::Hex(0xff3b3b), HandTrim::Rivets, false},
      {"Dragon Claw", T::Progress, 0, H::Hex(0x2fbf6a), H::Hex(0x177a3f), H::Hex(0xffc21a), H::Hex(0x0f4f2a),
       H::Hex(0xfff6e0), HandTrim::Claws, false},
      {"Lava Titan", T::Progress, 0, H::Hex(0x2a2026), H::Hex(0x120c10), H::Hex(0xff6a13), H::Hex(0x3b1f14),
       H::Hex(0xff7a1a), HandTrim::Cracks, false},
      {"Galaxy Gauntlet", T::Progress, 0, H::Hex(0x2b2f8f), H::Hex(0x171a5a), H::Hex(0xffc21a), H::Hex(0x120f2e),
       H::Hex(0xff4fd8), HandTrim::Stars, false},
  };
  return looks;
}

}  // namespace fl
