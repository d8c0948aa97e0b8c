// The demon in its cloud of miasma: every fifth accepted hit it calls minions and
// shots; once in its life, on the hit that brings its blink count to 5, it blinks
// about four times in puffs of smoke; hurt, it rages at most every 5 s.
#pragma once

#include <cstdint>

#include "game/bosses/Boss.h"

namespace fl {

class Boss_Naraku : public Boss {
 public:
  int32_t hpTake = 0;   // accepted damage toward the next skill; first value scene data
  int32_t hpSkill = 0;  // accepted damage toward the blink; -999 once it has blinked; first value scene data

  static constexpr int32_t skillAt = 10;  // five hits of 2
  static constexpr int32_t blinkAt = 5;   // the third hit of 2
  static constexpr int32_t blinked = -999;
  static constexpr int blinks = 4;

  // Boss's start, then a whole-number scale of 30..39 and the idle pose.
  void OnStart() override;
  void Update() override;
  void Move() override {}
  Routine TakeDame(int value) override;
  Routine Skill() override;
  // Four jumps of up to 5 each way, 1.4 s apart, each in smoke with a shake; then x = 0.
  Routine Flash();
};

}  // namespace fl
