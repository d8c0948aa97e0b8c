// The demon boss (see Boss_Naraku.h).
#include "game/bosses/Boss_Naraku.h"

#include "game/level/ManagerPool.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
constexpr float windUp = 1, recover = 2;  // seconds before and after the volley
constexpr float blinkReach = 5;           // units each way a blink may jump
constexpr float blinkGap = 1.4f;          // seconds between blinks
constexpr float smokeScale = 3;
const Vector3 smokeOffset{0, 0, -1};      // the puff just in front of the boss
}  // namespace

void Boss_Naraku::OnStart() { StartWholeScale(30, 40, "idle"); }

void Boss_Naraku::Update() { TauntingStep(); }

Routine Boss_Naraku::TakeDame(int value) {
  HitRules rules;
  rules.afterTake = [this, value] {
    hpSkill += value;
    if (hpSkill >= blinkAt) {
      StartCoroutine(Flash());
      hpSkill = blinked;  // once in the life of this boss object
    }
  };
  rules.taunt = [this] {
    if (animator) animator->Play("rage");
    PlaySound("rex_roar");
  };
  return GuardedDamage<int32_t>(value, hpTake, skillAt, std::move(rules));
}

Routine Boss_Naraku::Skill() {
  if (isDead) co_return;
  st = StageBoss::Atk;
  TraceBoss("bossSkill");
  co_await Wait(windUp);
  Shake(5, 1);
  if (animator) animator->Play("attack");
  PlaySound("naraku_atk");
  LevelVolley();
  co_await Wait(recover);
  st = StageBoss::Closeness;
}

Routine Boss_Naraku::Flash() {
  for (int i = 0; i < blinks; ++i) {
    const float rx = Random::Range(-blinkReach, blinkReach);
    const float rz = Random::Range(-blinkReach, blinkReach);
    transform->SetPosition(transform->position() + Vector3(rx, 0, rz));
    if (animator) animator->Play("rage");
    ManagerPool* mp = ManagerPool::ins;
    if (mp && mp->effectPool && mp->smokeEffect) {
      Transform* smoke = mp->effectPool->Spawn(*mp->smokeEffect, transform->position() + smokeOffset, Quat::identity);
      smoke->localScale = Vector3(smokeScale);
    }
    PlaySound("ShakeGround");
    Shake(5, 0.5f);
    TraceBoss("blink", {{"n", i + 1}});
    co_await Wait(blinkGap);
  }
  Vector3 at = transform->position();
  at.x = 0;
  transform->SetPosition(at);
}

}  // namespace fl
