// The road sign (see Trap_BienBao.h).
#include "game/traps/Trap_BienBao.h"

#include "game/level/ManagerPool.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float reach = 20;            // units: the sign swings down once the player is nearer
constexpr float swingTime = 1;         // seconds to swing down
constexpr float liftTime = 0.51f;      // seconds to swing back up once punched
const Vector3 down{-90, 0, 0};         // Euler degrees: the board across the road
const Vector3 up{0, 0, 0};
}  // namespace

void Trap_BienBao::OnStart() {
  DOKill(transform);
  isActive = false;
  isDead = false;
}

void Trap_BienBao::Update() {
  if (isDead) {
    DORotate(transform, up, liftTime);
    return;
  }
  Vector3 player;
  if (Hold() || !PlayerPosition(player)) return;
  distance = Vec3::Distance(transform->position(), player);
  if (distance < reach && !isActive) {
    isActive = true;
    DORotate(transform, down, swingTime);
    PlaySound("jump");
  }
}

void Trap_BienBao::OnTriggerEnter(Collider& other) {
  if (isDead || !IsPunch(other)) return;
  EffectHere(&ManagerPool::smokeEffect);
  isDead = true;
}

}  // namespace fl
