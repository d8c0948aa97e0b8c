// The crocodile: every fifth accepted hit it lashes out, raises a sand storm that
// chases the player, and calls minions with shots; hurt, it flinches and grunts
// at most every 5 s.
#pragma once

#include "game/bosses/Boss.h"

namespace fl {

class Boss_Crocodile : public Boss {
 public:
  bool moveLeft = false;               // scene data; not used by its steps
  const Template* sandStom = nullptr;  // the sand storm (carries a Trap_SandStom); scene data
  float hpTake = 0;                    // accepted damage toward the next skill; first value scene data

  static constexpr float skillAt = 10;  // five hits of 2

  // Boss's start, then a whole-number scale of 30..39 and the walk pose.
  void OnStart() override;
  void Update() override;
  void Move() override {}
  Routine TakeDame(int value) override;
  Routine Skill() override;
  // The storm 2 in front of the boss, blowing toward the player.
  void CreateSandStom();
};

}  // namespace fl
