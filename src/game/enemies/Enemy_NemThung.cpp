// The barrel thrower with the big barrel (see Enemy_NemThung.h).
#include "game/enemies/Enemy_NemThung.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/ShooterStep.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
constexpr float windUp = 0.4f;  // seconds the barrel is held before the throw
constexpr float lift = 0.5f;    // upward share of the throw: a low lob
}  // namespace

void Enemy_NemThung::Update() { ShooterStep::Update(*this, ban_, [this] { return Ban(); }); }

Routine Enemy_NemThung::Ban() {
  timeAtk = baseTimeAtk;
  Bullet* barrel = ShooterStep::TakeIntoHand(*this, bullet);
  if (animator) animator->Play("attack");
  // Held barrels touch nothing: a fist near the thrower must not knock it out of the hand.
  BoxCollider* box = barrel ? barrel->GetComponent<BoxCollider>() : nullptr;
  if (box) box->SetEnabled(false);
  co_await Wait(windUp);
  PlaySound("throwbox");
  if (box) box->SetEnabled(true);
  if (barrel) barrel->transform->SetRotation(Quat::Euler(0, 0, 0));
  ShooterStep::Throw(*this, barrel, lift, min, max);
}

}  // namespace fl
