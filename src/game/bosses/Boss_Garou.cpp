// The wolf-man boss (see Boss_Garou.h).
#include "game/bosses/Boss_Garou.h"

#include "game/flow/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
constexpr float recover = 2;  // seconds the skill lasts after its volley
}

void Boss_Garou::OnStart() {
  Boss::OnStart();
  const float s = static_cast<float>(Random::Range(30, 40));
  transform->localScale = Vector3(s, s, s);
  isDead = false;
  if (animator) animator->Play("idle");
  stEnemy = StageEnemy::Idle;
  player = GameController::ins ? GameController::ins->player : nullptr;
  rb = GetComponent<Rigidbody>();
}

void Boss_Garou::Update() {
  if (isDead) return;
  MoveToPlayer();
  timeAct -= Time::deltaTime;
  ClampX();
  Move();
}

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
