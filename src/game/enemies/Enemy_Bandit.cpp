// The bandit: stands beside the track and fires revolver shots at the player.
#include "game/enemies/Enemy_Bandit.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/ShooterStep.h"
#include "platform/anim/Animator.h"

namespace fl {

namespace {
constexpr float windUp = 0.7f;  // seconds from the aim to the shot
constexpr float push = 40;     // newton seconds along the aim
}  // namespace

void Enemy_Bandit::Update() { ShooterStep::Update(*this, ban_, [this] { return Ban(); }); }

Routine Enemy_Bandit::Ban() {
  timeAtk = baseTimeAtk;
  if (animator) animator->Play("attack");
  co_await Wait(windUp);
  PlaySound("gun_fire");
  ShooterStep::Shoot(*this, bullet, push);
}

}  // namespace fl
