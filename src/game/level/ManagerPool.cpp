// The pools, the short effects and the visibility step (see ManagerPool.h).
#include "game/level/ManagerPool.h"

#include "game/ManagerInstance.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/player/Player.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/pool/Pool.h"

namespace fl {

void ManagerPool::Awake() {
  RegisterInstance(ins, this);
  // Pools the scene data left unset are the scene's pools of the usual names.
  PoolManager& pools = gameObject->scene().System<PoolManager>();
  if (!enemyPool) enemyPool = &pools.Get("enemy");
  if (!trapPool) trapPool = &pools.Get("trap");
  if (!bulletPool) bulletPool = &pools.Get("bullet");
  if (!cubePool) cubePool = &pools.Get("cube");
  if (!effectPool) effectPool = &pools.Get("effect");
  if (!decoPool) decoPool = &pools.Get("deco");
}

void ManagerPool::OnDestroy() { UnregisterInstance(ins, this); }

void ManagerPool::Update() {
  if (!GameController::ins || GameController::ins->gs != GameStage::Wait) ShowObject();
  if (Input::GetKeyDown("I")) ShowObject();  // developer shortcut, at any stage
}

void ManagerPool::ReLoad() {
  for (Pool* p : {enemyPool, trapPool, bulletPool, cubePool, effectPool, decoPool})
    if (p) p->DespawnAll();
}

void ManagerPool::ShowObject() {
  CreateaMaps* maps = CreateaMaps::ins;
  if (!maps || !maps->player) return;
  const float playerZ = maps->player->transform->position().z;
  for (Enemy* e : maps->listEnemy) {
    // An enemy already given back to its pool (the one that killed the player, or
    // anything a clear took back) stays off: switching it on would bring it back
    // into play where it was left.
    if (!e || (enemyPool && !enemyPool->IsSpawned(e->transform))) continue;
    e->gameObject->SetActive(!(e->transform->position().z - playerZ > enemyRange));
  }
  if (!decoPool) return;
  for (int i = 0; i < decoPool->Count(); ++i)
    if (Transform* d = decoPool->At(i)) d->gameObject->SetActive(!(d->position().z - playerZ > decoRange));
}

Transform* ManagerPool::AddEffect(const Template* a, Vector3 pos, Quaternion rotate, Transform* trans) {
  if (!a || !effectPool) {
    Debug::LogWarning("ManagerPool: no effect template or effect pool; nothing shown");
    return nullptr;
  }
  Transform* effect = effectPool->Spawn(*a, pos, rotate, trans);
  DeSpawnEffect(effect, effectLife);
  return effect;
}

Transform* ManagerPool::AddEffect(const Template* a, Vector3 pos, Quaternion rotate) {
  return AddEffect(a, pos, rotate, nullptr);
}

Transform* ManagerPool::AddEffect(const Template* a, Vector3 pos) { return AddEffect(a, pos, Quat::identity, nullptr); }

Transform* ManagerPool::AddEffect(const Template* a) { return AddEffect(a, Vec3::zero, Quat::identity, nullptr); }

void ManagerPool::DeSpawnEffect(Transform* b, float time) {
  if (b && effectPool) effectPool->Despawn(b, time);
}

}  // namespace fl
