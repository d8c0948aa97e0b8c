// The alien: stands beside the track and fires ray-gun shots at the player.
#include "game/enemies/Enemy_Alien.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/ShooterStep.h"
#include "platform/anim/Animator.h"

namespace fl {

namespace {
constexpr float windUp = 0.7f;  // seconds from the aim to the shot
constexpr float push = 40;     // newton seconds along the aim
}  // namespace

void Enemy_Alien::Update() { ShooterStep::Update(*this, ban_, [this] { return Ban(); }); }

Routine Enemy_Alien::Ban() {
  timeAtk = baseTimeAtk;
  if (animator) animator->Play("attack");
  co_await Wait(windUp);
  PlaySound("ShootGun");
  ShooterStep::Shoot(*this, bullet, push);
}

}  // namespace fl
