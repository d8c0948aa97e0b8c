// The barrel (see Enemy_Pirate_Bullet.h).
#include "game/enemies/Enemy_Pirate_Bullet.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float lifetime = 10;   // seconds before an untouched barrel goes back to the pool
constexpr float driftTime = 3;   // seconds to drift over to the player's line
constexpr float batFactor = 3;   // newton seconds per unit of the drawn bat direction

}  // namespace

// Readies a pooled barrel for another flight by clearing the tweens, velocity, layer and batted
// flag of its last use, so it has to run before any push is applied.
void Enemy_Pirate_Bullet::OnStart() {
  DOKill(transform);
  const Vector2 spin = Random::insideUnitCircle();
  rt = Vector3(spin.x, spin.y, 0);
  counter = false;
  auto* rb = GetComponent<Rigidbody>();
  if (rb) rb->velocity = Vec3::zero;
  gameObject->layer = freshLayer;
  isDead = false;
  if (ManagerPool::ins && ManagerPool::ins->bulletPool) ManagerPool::ins->bulletPool->Despawn(transform, lifetime);
  const GameController* gc = GameController::ins;
  // Only x is tweened, toward where the player stands at this moment: a later change of line is
  // not followed, and y and z stay with the rigid body.
  if (gc && gc->player) DOMoveX(transform, gc->player->transform->position().x, driftTime).SetEase(Ease::Linear);
  TakeOwnSource();
}

void Enemy_Pirate_Bullet::Update() { transform->Rotate(rt); }

void Enemy_Pirate_Bullet::OnTriggerEnter(Collider& other) {
  const GameController* gc = GameController::ins;
  if (gc && gc->player && gc->player->isDead) return;
  // A barrel harms enemies only after a punch has set counter, so it does its own thrower no
  // damage on the way out. The damage routine runs on the game controller because the barrel is
  // removed right after.
  if (other.CompareTag("Enemy") && counter) {
    PlaySound("hit2");
    if (auto* e = other.GetComponentInParent<Enemy>(); e && GameController::ins)
      GameController::ins->StartCoroutine(e->TakeDame(2));
    Remove(transform);
    return;
  }
  if (other.CompareTag("NamDam")) {
    isDead = true;
    gameObject->layer = punchedLayer;
    if (Log::Tracing()) Log::Trace("deflect", {{"class", ClassName(*this)}});
    DOKill(transform);
    counter = true;
    // Integer upper bounds are exclusive, so c is 40 to 79; a draw of (0, 0, 40) becomes an
    // impulse of 120 up the track.
    const int a = Random::Range(-10, 10);
    const int b = Random::Range(0, 10);
    const int c = Random::Range(40, 80);  // always away from the player, up the track
    PlaySound("woodenbox");
    const Vector3 bat(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c));
    transform->SetRotation(Quat::LookRotation(bat));
    Vector3 euler = transform->eulerAngles();
    // LookRotation points the z axis along the flight; 90 degrees more pitch lays the barrel's y
    // axis there instead.
    euler.x += 90;
    transform->SetEulerAngles(euler);
    if (auto* rb = GetComponent<Rigidbody>()) rb->AddForce(bat * batFactor, ForceMode::Impulse);
  }
  if (other.CompareTag("Ground")) Remove(transform);
}

}  // namespace fl
