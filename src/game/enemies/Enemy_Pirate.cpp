// The pirate (see Enemy_Pirate.h).
#include "game/enemies/Enemy_Pirate.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/ShooterStep.h"
#include "platform/anim/Animator.h"

namespace fl {

namespace {
constexpr float windUp = 0.5f;  // seconds the barrel is held before the throw
constexpr float lift = 0.75f;   // upward share of the throw: a high lob
}  // namespace

void Enemy_Pirate::Update() { ShooterStep::Update(*this, ban_, [this] { return Ban(); }); }

Routine Enemy_Pirate::Ban() {
  timeAtk = baseTimeAtk;
  Bullet* barrel = ShooterStep::TakeIntoHand(*this, bullet);
  if (animator) animator->Play("attack");
  co_await Wait(windUp);
  PlaySound("throwbox");
  ShooterStep::Throw(*this, barrel, lift, min, max);  // thrown as it was held, rotation kept
}

}  // namespace fl
