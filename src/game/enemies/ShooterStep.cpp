// The shooting kinds' shared step (see ShooterStep.h).
#include "game/enemies/ShooterStep.h"

#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Scratch.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
// Aims, times and fires for the enemies that shoot or throw. Update turns the enemy to the player
// each frame and, once the cooldown has run out, starts the kind's own attack routine and keeps
// its handle. That routine has to restart timeAtk in its first step, or the next frame would start
// another attack. Gunners then call Shoot, while throwers call TakeIntoHand, wait, and call Throw;
// if the thrower dies in between, Drop lets the barrel fall. Projectiles come from the shared
// bullet pool, and without it nothing is fired.
Pool* BulletPool() { return ManagerPool::ins ? ManagerPool::ins->bulletPool : nullptr; }

void Push(Transform* t, Vector3 impulse) {
  if (auto* rb = t->GetComponent<Rigidbody>()) rb->AddForce(impulse, ForceMode::Impulse);
}
}  // namespace

void ShooterStep::Update(Enemy& e, SequenceHandle& running, const std::function<Routine()>& ban) {
  if (e.isDead) {
    // A throw or shot still waiting is never released; a barrel already in the
    // hand falls with the thrower instead of hanging where the hand was.
    if (running) {
      // Stopped before the drop, so the routine cannot wake later and throw a barrel that has
      // already fallen.
      e.StopCoroutine(running);
      Drop(e);
    }
    // An empty handle makes the drop happen once, not in each frame the enemy lies dead.
    running = {};
    return;
  }
  const GameController* gc = GameController::ins;
  // While the stage waits or the player is dead, the cooldown stands still too.
  if (!gc || gc->gs == GameStage::Wait || !e.player || e.player->isDead) return;
  if (e.timeAtk > 0) e.timeAtk -= Time::deltaTime;
  if (e.rb) {
    e.rb->velocity = Vec3::zero;
    e.rb->angularVelocity = Vec3::zero;
  }
  const Vector3 own = e.transform->position();
  const Vector3 target = e.player->transform->position();
  // Equal positions give no direction to look along, so the old rotation stays.
  if (target != own) e.transform->SetRotation(Quat::LookRotation(target - own));  // pitch included
  // An enemy at z 120 and a player at 50 give 70, within a range of 100. With the player at 130 it
  // is -10, which still counts as in range.
  e.distance = own.z - target.z;  // negative once the player has passed
  if (e.distance < e.rangeAtk && e.timeAtk < 0) running = e.StartCoroutine(ban());
}

void ShooterStep::Drop(Enemy& e) {
  Pool* pool = BulletPool();
  if (!pool || !e.posBullet) return;
  Scratch<Bullet*> held;  // reparenting changes the hand's child list
  // The pool check leaves other children of the hand alone.
  for (int i = 0; i < e.posBullet->childCount(); ++i)
    if (auto* b = e.posBullet->GetChild(i)->GetComponent<Bullet>(); b && pool->IsSpawned(b->transform)) held->push_back(b);
  for (Bullet* b : *held) {
    b->isDead = true;
    DOKill(b->transform);  // no more drift over to the player's line
    // Enemy_NemThung switches the box off while it holds the barrel.
    if (auto* box = b->GetComponent<BoxCollider>()) box->SetEnabled(true);
    b->transform->SetParent(pool->group());
    if (auto* rb = b->GetComponent<Rigidbody>()) rb->velocity = Vec3::zero;
  }
}

Vector3 ShooterStep::PlayerPosition(const Enemy& e) {
  // Without a player the aim falls back to the enemy's own position.
  return e.player ? e.player->transform->position() : e.transform->position();
}

void ShooterStep::TraceShot(const Enemy& e, const Bullet& shot) {
  if (!Log::Tracing()) return;
  const Vector3 p = shot.transform->position();
  Log::Trace("shot", {{"by", ClassName(e)}, {"class", ClassName(shot)}, {"position", {p.x, p.y, p.z}}});
}

Bullet* ShooterStep::Shoot(Enemy& e, const Template* bullet, float push) {
  Pool* pool = BulletPool();
  if (!pool || !bullet || !e.posBullet) {
    Debug::LogWarning(e.gameObject->name + ": no projectile, muzzle or bullet pool to shoot with");
    return nullptr;
  }
  return ShootFrom(e, *bullet, e.posBullet->position(), nullptr, push);
}

Bullet* ShooterStep::ShootFrom(Enemy& e, const Template& bullet, Vector3 muzzle, const Quaternion* turn, float push) {
  Pool* pool = BulletPool();
  if (!pool) return nullptr;
  Transform* t = pool->Spawn(bullet, muzzle, Quat::identity);
  auto* b = t->GetComponent<Bullet>();
  if (!b) {
    Debug::LogWarning(bullet.name + " carries no projectile behaviour");
    pool->Despawn(t);
    return nullptr;
  }
  b->OnStart();
  // Follows OnStart, since a variant's start may set a rotation of its own.
  if (turn) t->SetRotation(*turn);
  b->dir = PlayerPosition(e) - t->position();
  // From 1 unit away or more the shot gets the full push, whatever the distance; at 0.5 units a
  // push of 40 becomes 20.
  Push(t, Vec3::ClampMagnitude(b->dir, 1) * push);
  TraceShot(e, *b);
  return b;
}

Bullet* ShooterStep::TakeIntoHand(Enemy& e, const Template* bullet) {
  Pool* pool = BulletPool();
  if (!pool || !bullet || !e.posBullet) {
    Debug::LogWarning(e.gameObject->name + ": no barrel, hand or bullet pool to throw with");
    return nullptr;
  }
  Transform* t = pool->Spawn(*bullet, e.posBullet->position(), Quat::identity, e.posBullet);
  // A pooled barrel keeps its last local scale: give it the template's size in the
  // world whatever the hand's scale, or it would grow with every throw.
  const Vector3 hand = e.posBullet->lossyScale();
  const Vector3 want = bullet->localScale;
  // A wanted size of 2 in a hand scaled 4 gives a local 0.5, which is 2 again in the world. A zero
  // hand scale would divide by zero, so the template's size is used as it is.
  t->localScale = Vector3(hand.x != 0 ? want.x / hand.x : want.x, hand.y != 0 ? want.y / hand.y : want.y,
                          hand.z != 0 ? want.z / hand.z : want.z);
  auto* b = t->GetComponent<Bullet>();
  if (!b) {
    Debug::LogWarning(bullet->name + " carries no projectile behaviour");
    pool->Despawn(t);
    return nullptr;
  }
  b->OnStart();
  return b;
}

bool ShooterStep::Throw(Enemy& e, Bullet* barrel, float lift, float min, float max) {
  Pool* pool = BulletPool();
  // The barrel may have gone back to the pool during the wind-up, and TakeIntoHand may have
  // returned null. A barrel from there also proves that posBullet is set, which the aim below
  // relies on.
  if (!pool || !barrel || !pool->IsSpawned(barrel->transform)) return false;
  // Leaves the hand first, so the thrower's turning no longer carries the barrel along.
  barrel->transform->SetParent(pool->group());
  const Vector3 aim = Vec3::ClampMagnitude(PlayerPosition(e) - e.posBullet->position(), 1);
  // A range of 100 gives 20, inside 14 to 22; a range of 150 would give 30 and be held to 22.
  const float k = Mathf::Clamp(e.rangeAtk / 5, min, max);
  // The lift is added after the clamp, so it does not shrink with distance: 0.5 at strength 20
  // adds 10 upward.
  Push(barrel->transform, (aim + Vec3::up * lift) * k);
  TraceShot(e, *barrel);
  return true;
}

}  // namespace fl
