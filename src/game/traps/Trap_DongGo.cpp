// The log pile (see Trap_DongGo.h).
#include "game/traps/Trap_DongGo.h"

#include "game/level/ManagerPool.h"
#include <algorithm>

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
constexpr float kickSide = 20;     // newton seconds, largest sideways and vertical kick
constexpr float kickUpLow = 20;    // newton seconds along +z (up the track), least
constexpr float kickUpHigh = 25;   // and most
constexpr int woodHits = 3;        // the pile clatters three times
}  // namespace

void Trap_DongGo::OnStart() {
  isDead = false;
  // The hit zone switches its own box off after a punch, so a pile set up again needs it switched
  // back on or no punch would reach Hit.
  if (Transform* zone = transform->GetChild(0))
    if (auto* box = zone->gameObject->GetComponent<BoxCollider>()) box->SetEnabled(true);
  // The shorter list sets the bound, so lists of unequal length cannot be read past their end.
  const size_t n = std::min(listGo.size(), listPos.size());
  for (size_t i = 0; i < n; ++i) {
    GameObject* log = listGo[i];
    Transform* rest = listPos[i];
    if (!log || !rest) continue;
    log->transform->SetPosition(rest->position());
    log->transform->localRotation = rest->rotation();
    log->transform->localScale = rest->localScale;
    // Without this a log would keep the speed of its last scattering and slide off its marker.
    if (auto* body = log->GetComponent<Rigidbody>()) {
      body->velocity = Vec3::zero;
      body->angularVelocity = Vec3::zero;
    }
  }
}

void Trap_DongGo::Hit() {
  if (isDead) return;
  isDead = true;
  for (int i = 0; i < woodHits; ++i) PlaySound("woodHit");
  EffectHere(&ManagerPool::smokeEffect);
  PlaySound("HitTrap");
  for (GameObject* log : listGo) {
    if (!log) continue;
    // The sideways and vertical kicks may go either way, but c stays positive, so each log heads
    // up the track. An impulse changes velocity by itself over mass: 20 on a log of mass 2 adds 10
    // units per second.
    const float a = Random::Range(-kickSide, kickSide);
    const float b = Random::Range(-kickSide, kickSide);
    const float c = Random::Range(kickUpLow, kickUpHigh);
    if (auto* body = log->GetComponent<Rigidbody>()) body->AddForce(Vector3(a, b, c), ForceMode::Impulse);
  }
}

}  // namespace fl
