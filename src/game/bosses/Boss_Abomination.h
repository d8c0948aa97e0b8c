// The hulking brute: every fifth accepted hit it roars and smashes the ground,
// calls minions and throws slow heavy shots; between skills it rages at most
// every 5 s.
#pragma once

#include <cstdint>

#include "game/bosses/Boss.h"

namespace fl {

class Boss_Abomination : public Boss {
 public:
  bool moveLeft = false;               // scene data; not used by its steps
  const Template* sandStom = nullptr;  // scene data; not used by its steps
  int32_t hpTake = 0;                  // accepted damage toward the next skill; first value scene data

  static constexpr int32_t skillAt = 10;  // five hits of 2
  static constexpr float shotPush = 10;   // its shots are slow: 10 units a second

  // While alive: the approach, the taunt cooldown, x kept on the road.
  void Update() override;
  Routine TakeDame(int value) override;
  // Shout and shake, then minions and shots (tiers II and III space them 0.3 s apart).
  Routine Skill() override;
  void SpawnBullet() override;
};

}  // namespace fl
