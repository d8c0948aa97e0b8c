// The wolf-man boss (see Boss_Garou.h).
#include "game/bosses/Boss_Garou.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
constexpr float recover = 2;  // seconds the skill lasts after its volley
}

void Boss_Garou::OnStart() { StartWholeScale(30, 40, "idle"); }

void Boss_Garou::Update() { TauntingStep(); }

Routine Boss_Garou::TakeDame(int value) {
  HitRules rules;
  rules.taunt = [this] {
    if (animator) animator->Play("rage1");
    PlaySound("TrainerBattleMan");
  };
  return GuardedDamage<int32_t>(value, hpTake, skillAt, std::move(rules));
}

Routine Boss_Garou::Skill() {
  // No check of death here: a dead boss's minion call and shots do nothing.
  st = StageBoss::Atk;
  TraceBoss("bossSkill");
  Shake(5, 1);
  if (animator) animator->Play("rage2");
  Shake(5, 1);
  PlaySound("rex_roar");
  LevelVolley();
  co_await Wait(recover);
  st = StageBoss::Move;
}

void Boss_Garou::Movement() { Sidestep(moveLeft); }

}  // namespace fl
