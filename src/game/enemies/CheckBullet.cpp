// The cannon ball's ground sensor (see CheckBullet.h).
#include "game/enemies/CheckBullet.h"

#include "game/audio/AudioManager.h"
#include "game/level/ManagerPool.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
constexpr float burstScale = 5;  // the explosion's scale on every axis
}  // namespace

void CheckBullet::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Ground")) return;
  Burst(transform->position());
  Transform* root = transform;
  for (int i = 0; i < 3 && root; ++i) root = root->parent();  // the sensor sits three levels below the root
  Pool* pool = ManagerPool::ins ? ManagerPool::ins->bulletPool : nullptr;
  if (root && pool && pool->IsSpawned(root)) pool->Despawn(root);
}

void CheckBullet::Burst(Vector3 position) {
  ManagerPool* mp = ManagerPool::ins;
  // Back to the pool after its second, as every short effect: a level of cannon
  // balls must not keep one explosion each until the next build.
  if (mp && mp->effectPool && mp->boomEffect)
    if (Transform* fx = mp->AddEffect(mp->boomEffect, position)) fx->localScale = Vector3(burstScale);
  PlaySound("bomb");
}

}  // namespace fl
