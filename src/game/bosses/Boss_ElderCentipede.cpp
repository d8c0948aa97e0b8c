// The centipede boss (see Boss_ElderCentipede.h).
#include "game/bosses/Boss_ElderCentipede.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float windUp = 1, recover = 2, spacedGap = 0.3f;  // seconds of the skill
constexpr float weaveTurn = 1;    // seconds of the turn at a weave's flip
constexpr float hitTurn = 0.5f;   // seconds of the turn when hit
// Heading left it faces down-left (225), heading right down-right (135).
float Heading(bool moveLeft) { return moveLeft ? 225.0f : 135.0f; }
}  // namespace

void Boss_ElderCentipede::OnStart() {
  StartWholeScale(30, 35, nullptr);
  transform->SetRotation(Quat::Euler(0, 180, 0));  // facing the player again after its turns
}

void Boss_ElderCentipede::Update() {
  if (isDead) return;
  MoveToPlayer();
  ClampX();
  Movement();
  Move();
}

void Boss_ElderCentipede::Movement() {
  if (isDead) return;
  const bool before = moveLeft;
  Sidestep(moveLeft);
  if (moveLeft != before) DORotate(transform, Vector3(0, Heading(moveLeft), 0), weaveTurn);
}

void Boss_ElderCentipede::DoiHuong() {
  moveLeft = !moveLeft;
  DORotate(transform, Vector3(0, Heading(moveLeft), 0), hitTurn).SetEase(Ease::Linear);
}

Routine Boss_ElderCentipede::TakeDame(int value) {
  HitRules rules;
  rules.skillSound = "rex_roar";
  // The skill has already set Atk on the hit that fires it: that hit does not turn.
  rules.afterHealth = [this] {
    if (st == StageBoss::Move) DoiHuong();
  };
  return GuardedDamage<int32_t>(value, hpTake, skillAt, std::move(rules));
}

Routine Boss_ElderCentipede::Skill() {
  if (isDead) co_return;
  st = StageBoss::Atk;
  TraceBoss("bossSkill");
  if (anim) anim->Play("attack");
  Shake(5, 1);
  PlaySound("TinyxSpawn1");
  co_await Wait(windUp);
  StartCoroutine(SpacedVolley());
  co_await Wait(level == LevelBoss::I ? recover : spacedGap + recover);
  st = StageBoss::Move;
}

void Boss_ElderCentipede::SpawnBullet() { Shoot(shotPush, {-90, 0, 0}); }

}  // namespace fl
