// The crocodile boss (see Boss_Crocodile.h).
#include "game/bosses/Boss_Crocodile.h"

#include "game/level/ManagerPool.h"
#include "game/traps/Trap_SandStom.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
// Runs a boss whose skill pairs a sand storm with the tiered volley. TakeDame feeds GuardedDamage,
// which starts Skill when hpTake reaches skillAt; Skill then calls CreateSandStom and LevelVolley
// in turn.
constexpr float windUp = 1, recover = 2;  // seconds before and after the volley
const Vector3 stormOffset{0, 0, -2};      // in front of the boss, toward the player
}  // namespace

void Boss_Crocodile::OnStart() { StartWholeScale(30, 40, "move"); }

void Boss_Crocodile::Update() { TauntingStep(); }

Routine Boss_Crocodile::TakeDame(int value) {
  HitRules rules;
  rules.taunt = [this] {
    const int r = Random::Range(0, 2);
    if (animator) animator->Play(r == 0 ? "hit1" : "hit2");
    PlaySound("ugh");
  };
  return GuardedDamage<float>(value, hpTake, skillAt, std::move(rules));
}

Routine Boss_Crocodile::Skill() {
  if (isDead) co_return;
  st = StageBoss::Atk;
  TraceBoss("bossSkill");
  co_await Wait(windUp);
  if (animator) animator->Play("attack");
  Shake(5, 1);
  PlaySound("throwbox");
  // The boss may have died during the wind-up. This call and the next test isDead themselves and
  // then do nothing.
  CreateSandStom();
  LevelVolley();
  co_await Wait(recover);
  st = StageBoss::Move;
}

void Boss_Crocodile::CreateSandStom() {
  if (isDead) return;
  PlaySound("JetFly");
  Pool* pool = ManagerPool::ins ? ManagerPool::ins->bulletPool : nullptr;
  if (!pool || !sandStom) {
    Debug::LogWarning(gameObject->name + ": no sand storm template or bullet pool");
    return;
  }
  // With the boss at z = 50 the storm appears at z = 48.
  Transform* t = pool->Spawn(*sandStom, transform->position() + stormOffset, Quat::Euler(-90, 0, 0));
  TraceBoss("sandStorm");
  // The behaviour may sit on a child of the spawned object. Its OnStart is called by hand on each
  // spawn.
  if (auto* storm = t->GetComponentInChildren<Trap_SandStom>()) storm->OnStart();
}

}  // namespace fl
