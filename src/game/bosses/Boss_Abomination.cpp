// The brute boss (see Boss_Abomination.h).
#include "game/bosses/Boss_Abomination.h"

#include "platform/anim/Animator.h"

namespace fl {

namespace {
constexpr float windUp = 1;      // seconds from the fifth hit to the smash
constexpr float recover = 2;     // seconds the skill lasts after its volley
constexpr float spacedGap = 0.3f;
}  // namespace

void Boss_Abomination::Update() { TauntingStep(); }

Routine Boss_Abomination::TakeDame(int value) {
  HitRules rules;
  rules.taunt = [this] {
    if (animator) animator->Play("rage2");
    PlaySound("rex_roar");
  };
  return GuardedDamage<int32_t>(value, hpTake, skillAt, std::move(rules));
}

Routine Boss_Abomination::Skill() {
  if (isDead) co_return;
  TraceBoss("bossSkill");
  co_await Wait(windUp);
  Shake(5, 1);
  if (anim) anim->Play("rage1");
  PlaySound("CRUNCHERIZEHIT");
  Shake(5, 1);
  StartCoroutine(SpacedVolley());
  co_await Wait(level == LevelBoss::I ? recover : spacedGap + recover);
}

void Boss_Abomination::SpawnBullet() { Shoot(shotPush, {-90, 0, 0}); }

}  // namespace fl
