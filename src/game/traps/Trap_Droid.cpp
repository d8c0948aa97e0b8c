// The drone (see Trap_Droid.h).
#include "game/traps/Trap_Droid.h"

#include "game/level/ManagerPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float stepEvery = 2;    // seconds between sidesteps
constexpr float sideReach = 5;    // units either side of the road's middle
constexpr float tilt = 30;        // degrees, largest tilt on each axis
constexpr float climbFactor = 3;  // the height follows three times quicker than the distance
}  // namespace

void Trap_Droid::OnStart() {
  DOKill(transform);
  isDead = false;
  if (au) au->volume = VolumeBySound();
}

void Trap_Droid::Update() {
  // Armed or not: a punched drone has already gone back to the pool.
  Vector3 player;
  if (Hold() || !PlayerPosition(player)) return;
  distance = Vec3::Distance(transform->position(), player);
  DOMoveZ(transform, player.z, distance / speed);
  DOMoveY(transform, player.y, distance / speed / climbFactor);
  timeChangeX -= Time::deltaTime;
  if (timeChangeX < 0) {
    timeChangeX = stepEvery;
    DOMoveX(transform, Random::Range(-sideReach, sideReach), stepEvery).SetEase(Ease::OutFlash);
    const float r1 = Random::Range(-tilt, tilt);
    const float r2 = Random::Range(-tilt, tilt);
    const float r3 = Random::Range(-tilt, tilt);
    DORotate(transform, Vector3(r1, r2, r3), stepEvery).SetEase(Ease::Linear);
  }
}

void Trap_Droid::OnTriggerEnter(Collider& other) {
  if (isDead || !IsPunch(other)) return;
  isDead = true;
  if (au) au->Stop();
  EffectHere(&ManagerPool::boomEffect);
  PlaySound("bomb");
  Remove();
}

}  // namespace fl
