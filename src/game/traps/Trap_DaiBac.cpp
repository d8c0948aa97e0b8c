// The cannon (see Trap_DaiBac.h).
#include "game/traps/Trap_DaiBac.h"

#include "game/level/ManagerPool.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
// Measures the distance to the player on each update in play and, once near, aims a move at the
// player's current position; a punch ends it in an explosion.
constexpr float reach = 30;  // units: the cannon leaps at the player once nearer
}

void Trap_DaiBac::OnStart() {
  DOKill(transform);
  // An earlier approach may have hidden it.
  if (thanSung) thanSung->SetActive(true);
  isDead = false;
}

void Trap_DaiBac::Update() {
  if (isDead) {
    DOKill(transform);
    return;
  }
  Vector3 player;
  if (Hold() || !PlayerPosition(player)) return;
  distance = Vec3::Distance(transform->position(), player);
  if (distance < reach) {
    if (thanSung) thanSung->SetActive(false);
    // Dividing by the speed keeps the pace even: 24 units at speed 12 take 2 seconds.
    DOMove(transform, player, distance / speed);
  }
}

void Trap_DaiBac::OnTriggerEnter(Collider& other) {
  if (isDead || !IsPunch(other)) return;
  isDead = true;
  EffectHere(&ManagerPool::boomEffect);
  PlaySound("bomb");
  Remove();
}

}  // namespace fl
