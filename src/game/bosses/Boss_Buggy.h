// The clown in its buggy: it weaves from side to side as it comes, closer than the
// other bosses; every fifth accepted hit it splits into flying pieces, calls
// minions and shots, and snaps back together 2 health better. It dies by tipping
// over and flying off, not as a ragdoll.
#pragma once

#include <cstdint>

#include "game/bosses/Boss.h"

namespace fl {

class Boss_Buggy : public Boss {
 public:
  GameObject* buggy1 = nullptr;  // the whole form, shown except during a split; scene data
  GameObject* buggy2 = nullptr;  // the split form; scene data
  Animator* b1 = nullptr;        // animator of the whole form; scene data
  Animator* b2 = nullptr;        // animator of the split form; scene data
  int32_t hpTake = 0;            // accepted damage toward the next split; first value scene data
  bool moveLeft = false;         // sidestep direction: true while heading for x = -6; first value scene data
  Transform* body2 = nullptr;    // the split form's body, tipped over at death with `body`; scene data

  static constexpr int32_t splitAt = 10;      // five hits of 2
  static constexpr float buggyAhead = 10;     // units in front of the player its approach ends
  static constexpr float buggyStrike = 15;    // units along z within which it strikes
  static constexpr int heal = 2;              // health a rejoin gives back

  // Its own start (no Enemy start): whole form shown, full health, a scale of 30..39.
  void OnStart() override;
  // While alive: the approach, x kept on the road, the weave.
  void Update() override;
  void Move() override {}
  void MoveToPlayer() override;
  Routine AttackPlayer() override;
  Routine TakeDame(int value) override;
  // Tips over and flies off the track; the win comes 2 s later.
  Routine IeDead() override;
  // The split: pieces for 1 s, then minions and shots, then the rejoin.
  Routine Tach();
  // The rejoin: +2 health, the pieces fly together, the whole form again.
  Routine Hop();
  // The weave toward x = ±6 while the level is played.
  void Movement();
};

}  // namespace fl
