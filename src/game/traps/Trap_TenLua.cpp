// The rocket (see Trap_TenLua.h).
#include "game/traps/Trap_TenLua.h"

#include "game/level/ManagerPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace fl {

void Trap_TenLua::OnStart() {
  // Drops any move still running on this transform and clears the dead flag, so an earlier hit
  // cannot stop the homing.
  DOKill(transform);
  isDead = false;
  au = GetComponent<AudioSource>();
  if (au) au->volume = VolumeBySound();
}

void Trap_TenLua::Update() {
  if (isDead) {
    DOKill(transform);
    return;
  }
  Vector3 player;
  if (Hold() || !PlayerPosition(player)) return;
  distance = Vec3::Distance(transform->position(), player);
  // Reissued each frame from the current gap: 16 units at speed 8 asks for a 2 second move.
  DOMove(transform, player, distance / speed);
}

void Trap_TenLua::OnTriggerEnter(Collider& other) {
  if (isDead || !IsPunch(other)) return;
  // Makes further punches return early and has Update kill the move.
  isDead = true;
  if (au) au->Pause();
  EffectHere(&ManagerPool::boomEffect);  // the blast is silent: the rocket's own engine cuts out
  Remove();
}

}  // namespace fl
