// The brawler (see Enemy_VoSi.h).
#include "game/enemies/Enemy_VoSi.h"

#include <algorithm>

#include "game/audio/AudioManager.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"
#include "platform/core/Log.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

namespace {
constexpr float strikeRange = 10;     // units: close enough to land the strike
constexpr float approachRange = 100;  // units: starts walking over
constexpr float hipsBlend = 10;       // units per second: the walking hips follow closely
constexpr float windUp = 0.7f;        // seconds from the swing to the hit

}  // namespace

void Enemy_VoSi::OnStart() {
  Enemy::OnStart();
  strikes_.clear();  // a strike of the last use ended with it
  whileAtk = false;
  movementSpeed = hipsBlend;
  rangeAtk = strikeRange;
  rangeFind = approachRange;
}

void Enemy_VoSi::Update() {
  const GameController* gc = GameController::ins;
  if (!gc || gc->gs == GameStage::Wait) return;
  if (isDead) {
    for (SequenceHandle h : strikes_) StopCoroutine(h);
    strikes_.clear();
    return;
  }
  if (!player || player->isDead) return;
  timeAtk -= Time::deltaTime;
  const Vector3 own = transform->position();
  const Vector3 target = player->transform->position();
  distance = Vec3::Distance(own, target);
  if (!whileAtk && target != own) transform->SetRotation(Quat::LookRotation(target - own));
  if (distance < rangeAtk) {
    // While the player stays close this starts every frame; all but the first end at once.
    SequenceHandle h = StartCoroutine(Attack2());
    if (gameObject->scene().sequences.IsRunning(h)) strikes_.push_back(h);
  } else if (distance < rangeFind) {
    Move();
  }
}

void Enemy_VoSi::Move() {
  if (animator) animator->Play("move");
  tw1.Play();
  tw2.Play();
  const Vector3 target = player->transform->position();
  const float time = speed > 0 ? distance / speed : 0;
  // Earlier tweens go on: each frame adds a pair aimed at where the player is now.
  tw1 = DOMoveX(transform, target.x, time).SetEase(Ease::Linear);
  tw2 = DOMoveZ(transform, target.z, time).SetEase(Ease::Linear);
}

Routine Enemy_VoSi::Attack2() {
  if (isDead || !player || player->isDead || stEnemy == StageEnemy::Atk) co_return;
  whileAtk = true;
  DOKill(transform);  // the approach stops where it is
  stEnemy = StageEnemy::Atk;
  if (animator) animator->Play("attack");
  PlaySound("ThrowSword");
  co_await Wait(windUp);
  if (player->isDead) co_return;
  PlaySound("HitPlayer");
  isDead = true;  // spent: no more reactions to punches, no danger to the body
  player->isDead = true;
  if (Log::Tracing()) {
    const Vector3 p = player->transform->position();
    Log::Trace("playerDeath", {{"cause", "strike"}, {"by", ClassName(*this)}, {"position", {p.x, p.y, p.z}}});
  }
  if (GameController::ins) GameController::ins->StartCoroutine(player->IeDead());
}

}  // namespace fl
