// The cannon ball (see Bullet_DaiBac.h).
#include "game/enemies/Bullet_DaiBac.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/CheckBullet.h"
#include "game/level/ManagerPool.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float lifetime = 10;      // seconds before an untouched projectile goes back to the pool

// The projectile's root `levels` above `t`, or null when the layout is shorter.
Transform* Ancestor(Transform* t, int levels) {
  for (int i = 0; i < levels && t; ++i) t = t->parent();
  return t;
}
}  // namespace

void Bullet_DaiBac::OnStart() {
  counter = false;
  isDead = false;
  if (ManagerPool::ins && ManagerPool::ins->bulletPool)
    if (Transform* root = Ancestor(transform, 2)) ManagerPool::ins->bulletPool->Despawn(root, lifetime);
  transform->SetRotation(Quat::Euler(90, 0, 180));
  TakeOwnSource();
}

void Bullet_DaiBac::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("NamDam")) {
    isDead = true;
    DOKill(transform);
    counter = true;
    Explode();  // a punched cannon ball never flies back
  } else if (other.CompareTag("Player")) {
    Explode();  // the player's body has already taken the hit in this contact
  }
}

void Bullet_DaiBac::Explode() {
  CheckBullet::Burst(transform->position());
  Remove(Ancestor(transform, 2));
}

}  // namespace fl
