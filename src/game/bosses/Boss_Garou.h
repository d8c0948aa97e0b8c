// The wolf-man: tougher to provoke (a skill every tenth accepted hit), it howls,
// shakes the ground and calls minions with shots; hurt, it snarls at most every 5 s.
#pragma once

#include <cstdint>

#include "game/bosses/Boss.h"

namespace fl {

class Boss_Garou : public Boss {
 public:
  bool moveLeft = false;  // sidestep direction, used only by Movement; first value scene data
  int32_t hpTake = 0;     // accepted damage toward the next skill; first value scene data

  static constexpr int32_t skillAt = 20;  // ten hits of 2

  // Boss's start, then a whole-number scale of 30..39 and the idle pose.
  void OnStart() override;
  void Update() override;
  void Move() override {}
  Routine TakeDame(int value) override;
  Routine Skill() override;
  // A plain sidestep; the wolf-man keeps to its line, so nothing calls it.
  void Movement();
};

}  // namespace fl
