// The elder centipede: it weaves from side to side as it comes, turns around at
// every hit it takes while moving, and every fifth hit rears up with a roar,
// calls minions and spits slow shots.
#pragma once

#include <cstdint>

#include "game/bosses/Boss.h"

namespace fl {

class Boss_ElderCentipede : public Boss {
 public:
  bool moveLeft = false;  // sidestep direction: true while heading for x = -6; first value scene data
  int32_t hpTake = 0;     // accepted damage toward the next skill; first value scene data

  static constexpr int32_t skillAt = 10;  // five hits of 2
  static constexpr float shotPush = 10;   // slow spit: 10 units a second

  // Boss's start, then a whole-number scale of 30..34 and upright again.
  void OnStart() override;
  // While alive: the approach, x kept on the road, the weave.
  void Update() override;
  void Move() override {}
  Routine TakeDame(int value) override;
  Routine Skill() override;
  void SpawnBullet() override;
  // The weave: toward x = ±6, turning its head the new way at each flip.
  void Movement();
  // A hit while moving: the other way, at once.
  void DoiHuong();
};

}  // namespace fl
