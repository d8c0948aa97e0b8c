// The viking (see Enemy_Viking.h).
#include "game/enemies/Enemy_Viking.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/ShooterStep.h"
#include "game/level/ManagerPool.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
constexpr float windUp = 0.14f;     // seconds: a snap throw
constexpr float emptyHand = 0.5f;   // seconds before the next ball shows in the hand
constexpr float pushPerSpeed = 4;   // newton seconds per unit of bulletSpeed
}  // namespace

void Enemy_Viking::Update() { ShooterStep::Update(*this, ban_, [this] { return Ban(); }); }

Routine Enemy_Viking::Ban() {
  // Must come before the first wait: ShooterStep::Update starts an attack on every frame the
  // cooldown is below zero, so a later reset would let several overlap.
  timeAtk = baseTimeAtk;
  if (bl) bl->SetActive(true);
  if (animator) animator->Play("attack");
  co_await Wait(windUp);
  PlaySound("canon_explode");
  Pool* pool = ManagerPool::ins ? ManagerPool::ins->bulletPool : nullptr;
  if (pool && bullet && posBullet) {
    // The aim is read after the wind-up, so the ball goes to where the player is at release, not
    // where the attack began.
    const Vector3 P = ShooterStep::PlayerPosition(*this);
    const Vector3 M = posBullet->position();
    Transform* root = pool->Spawn(*bullet, M, Quat::identity);
    auto* shotBody = root->GetComponent<Rigidbody>();
    // The body sits on the root while OnStart runs on the ball two levels below, so speed left
    // from a pooled flight is cleared here.
    if (shotBody) shotBody->velocity = Vec3::zero;
    Transform* holder = root->GetChild(0);
    Transform* ballObject = holder ? holder->GetChild(0) : nullptr;
    Bullet* ball = ballObject ? ballObject->GetComponent<Bullet>() : nullptr;
    if (ball) {
      ball->OnStart();
      ball->dir = P - M;
      ShooterStep::TraceShot(*this, *ball);
    } else {
      Debug::LogWarning(bullet->name + " has no cannon ball two levels below its root");
    }
    bulletSpeed = static_cast<float>(Random::Range(5, 10));
    // Clamping only shortens: a player 30 units away gives a direction of length 1, so a draw of 7
    // pushes with 28, and the draws 5 to 9 span 20 to 36.
    if (shotBody) shotBody->AddForce(Vec3::ClampMagnitude(P - M, 1) * bulletSpeed * pushPerSpeed, ForceMode::Impulse);
  } else {
    Debug::LogWarning(gameObject->name + ": no projectile, hand or bullet pool to throw with");
  }
  if (bl) bl->SetActive(false);
  co_await Wait(emptyHand);
  if (bl) bl->SetActive(true);
}

}  // namespace fl
