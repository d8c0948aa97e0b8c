// The rolling stone (see Trap_DaLan.h).
#include "game/traps/Trap_DaLan.h"

#include "game/flow/GameController.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float reach = 80;         // units: the stone starts rolling once the player is nearer
constexpr float rollSpeed = 100;    // degrees per second about its own x axis
constexpr float chipsScale = 2;     // the broken-stone effect's scale on every axis
constexpr float chipsLife = 2;      // seconds the broken-stone effect shows
}  // namespace

void Trap_DaLan::OnStart() {
  if (au) au->Stop();  // the rumble is off until the player comes near
  pl = GameController::ins ? GameController::ins->player : nullptr;
  DOKill(transform);
  if (Transform* first = transform->GetChild(0)) first->gameObject->SetActive(true);
  distance = 999;
  if (auto* own = GetComponent<Rigidbody>()) {
    own->velocity = Vec3::zero;
    own->angularVelocity = Vec3::zero;
  }
  isDead = false;
  au = GetComponent<AudioSource>();
  if (au) au->volume = VolumeBySound();
}

void Trap_DaLan::Update() {
  if (isDead) {
    DOKill(transform);
    return;
  }
  if (!pl) return;
  const Vector3 target = pl->transform->position();
  distance = Vec3::Distance(transform->position(), target);
  const bool holding = Hold();
  if (distance < reach && !holding) {
    if (au && !au->isPlaying()) au->Play();
    DOMoveX(transform, target.x, distance / speed);
    DOMoveZ(transform, target.z, distance / speed);
    transform->Rotate(Vector3(-rollSpeed * Time::deltaTime, 0, 0));
  } else if (rb) {
    rb->velocity = Vec3::zero;
    rb->angularVelocity = Vec3::zero;
  }
}

void Trap_DaLan::OnTriggerEnter(Collider& other) {
  if (isDead || !IsPunch(other)) return;
  isDead = true;
  PlaySound("stonebreak");
  Remove();
  ManagerPool* mp = ManagerPool::ins;
  if (!mp || !mp->effectPool || !mp->daVo) return;
  Transform* chips = mp->effectPool->Spawn(*mp->daVo, transform->position(), Quat::identity);
  chips->localScale = Vector3(chipsScale);
  mp->effectPool->Despawn(chips, chipsLife);
}

}  // namespace fl
