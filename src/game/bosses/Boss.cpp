// The boss base's start (see Boss.h).
#include "game/bosses/Boss.h"

#include "game/flow/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace fl {

void Boss::OnStart() {
  Enemy::OnStart();
  isMove = false;
  rb = GetComponent<Rigidbody>();
  if (rb) {
    rb->velocity = Vec3::zero;
    rb->angularVelocity = Vec3::zero;
  }
  transform->SetRotation(Quat::Euler(0, 180, 0));
  takeDame = false;
  const float s = Random::Range(30.0f, 40.0f);
  transform->localScale = Vector3(s, s, s);
  endAtk = false;
  isDead = false;
  if (anim) anim->Play("idle");
  stEnemy = StageEnemy::Idle;
  player = GameController::ins ? GameController::ins->player : nullptr;
}

}  // namespace fl
