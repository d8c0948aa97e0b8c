// The common projectile (see Bullet.h): its start and its contacts.
#include "game/enemies/Bullet.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/ManagerPool.h"
#include "game/player/HitFeedback.h"
#include "game/player/Player.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/SettingsStore.h"

namespace fl {

namespace {
// Arms a pooled projectile at each spawn, then lets its trigger contacts decide its fate. A punch
// pushes it back and sets counter; an enemy touched after that takes 2 damage, and that enemy or
// the ground sends it back to the pool. Contacts are ignored while the player is dead.
constexpr float lifetime = 10;         // seconds before an untouched projectile goes back to the pool
constexpr float reboundFactor = 5;     // a punch's push: direction x speed x 5

bool PlayerIsDead() {
  const GameController* gc = GameController::ins;
  return gc && gc->player && gc->player->isDead;
}
}  // namespace

void Bullet::OnStart() {
  isDead = false;
  // A punch moves it to punchedLayer, so reuse from the pool must restore the layer.
  gameObject->layer = freshLayer;
  counter = false;
  enemy = nullptr;
  if (auto* rb = GetComponent<Rigidbody>()) rb->velocity = Vec3::zero;
  if (ManagerPool::ins && ManagerPool::ins->bulletPool) ManagerPool::ins->bulletPool->Despawn(transform, lifetime);
  if (au) TakeOwnSource();
}

void Bullet::OnTriggerEnter(Collider& other) {
  if (PlayerIsDead()) return;
  if (other.CompareTag("Enemy") && counter) {
    PlaySound("hit2");
    // The damage step runs on the game controller: this projectile leaves the scene now.
    if (auto* e = other.GetComponent<Enemy>(); e && GameController::ins) GameController::ins->StartCoroutine(e->TakeDame(2));
    Remove(transform);
    return;
  }
  if (other.CompareTag("NamDam")) {
    gameObject->layer = punchedLayer;
    if (Log::Tracing()) Log::Trace("deflect", {{"class", ClassName(*this)}});
    counter = true;
    isDead = true;
    PlaySound("hit1");
    HitFeedback::Strong();  // the shot goes back with a knock
    if (auto* rb = GetComponent<Rigidbody>()) {
      rb->velocity = Vec3::zero;
      transform->SetRotation(Quat::Euler(90, 0, 0));
      rb->AddForce(Vec3::ClampMagnitude(-dir, 1) * speed * reboundFactor, ForceMode::Impulse);
    } else {
      transform->SetRotation(Quat::Euler(90, 0, 0));
    }
  }
  if (other.CompareTag("Ground")) Remove(transform);
}

void Bullet::TakeOwnSource() {
  au = GetComponent<AudioSource>();
  if (au) au->volume = PlayerPrefs::GetInt("sound", 1) != 0 ? 1.0f : 0.0f;
}

void Bullet::Remove(Transform* root) {
  // Once the projectile is back in the pool, a further contact asks for nothing.
  if (root && ManagerPool::ins && ManagerPool::ins->bulletPool && ManagerPool::ins->bulletPool->IsSpawned(root))
    ManagerPool::ins->bulletPool->Despawn(root);
}

}  // namespace fl
