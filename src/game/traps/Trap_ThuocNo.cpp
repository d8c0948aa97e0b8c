// The explosive (see Trap_ThuocNo.h).
#include "game/traps/Trap_ThuocNo.h"

#include "game/level/ManagerPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float tumble = 100;      // degrees: the kicked crate turns toward u * 100, u inside the unit sphere
constexpr float tumbleTime = 1;    // seconds
constexpr float kickSide = 20;     // newton seconds, largest sideways kick
constexpr float kickUp = 20;       // newton seconds, largest upward kick
constexpr float kickOnLow = 20;    // newton seconds along +z (up the track), least
constexpr float kickOnHigh = 25;   // and most
}  // namespace

void Trap_ThuocNo::OnStart() {
  DOKill(transform);
  isDead = false;
  gameObject->tag = "Trap";
  gameObject->layer = armedLayer;
  if (auto* rb = GetComponent<Rigidbody>()) rb->velocity = Vec3::zero;
  if (auto* box = GetComponent<BoxCollider>()) box->isTrigger = false;
  if (auto* sphere = GetComponent<SphereCollider>()) sphere->SetEnabled(false);
  au = GetComponent<AudioSource>();
  if (au) au->volume = VolumeBySound();
}

void Trap_ThuocNo::OnTriggerEnter(Collider& other) {
  if (isDead || !IsPunch(other)) return;
  isDead = true;
  const Vector3 u = Random::insideUnitSphere();
  DORotate(transform, u * tumble, tumbleTime).SetEase(Ease::Linear);
  EffectHere(&ManagerPool::smokeEffect);
  PlaySound("HitTrap");
  StartCoroutine(IENo());
}

Routine Trap_ThuocNo::IENo() {
  const float a = Random::Range(-kickSide, kickSide);
  const float b = Random::Range(0.0f, kickUp);
  const float c = Random::Range(kickOnLow, kickOnHigh);
  if (auto* rb = GetComponent<Rigidbody>()) rb->AddForce(Vector3(a, b, c), ForceMode::Impulse);
  co_await Wait(fuse);

  ManagerPool* mp = ManagerPool::ins;
  if (mp && mp->effectPool && mp->boomEffect) {
    Transform* boom = mp->effectPool->Spawn(*mp->boomEffect, transform->position(), Quat::identity);
    boom->localScale = Vector3(boomScale);
    mp->effectPool->Despawn(boom, boomLife);
  }
  PlaySound("bomb");
  // For the blast's half second the crate strikes like a fist.
  gameObject->tag = "NamDam";
  gameObject->layer = blastLayer;
  if (auto* sphere = GetComponent<SphereCollider>()) sphere->SetEnabled(true);
  if (auto* box = GetComponent<BoxCollider>()) box->isTrigger = true;
  if (mp && mp->trapPool) mp->trapPool->Despawn(transform, blastLife);
}

}  // namespace fl
