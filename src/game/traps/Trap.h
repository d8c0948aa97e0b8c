// The base of every trap: armed until punched. The body collider is tagged "Trap";
// the player's body contact reads `isDead`.
#pragma once

#include <string>

#include "game/audio/AudioManager.h"  // PlaySound
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace fl {

class AudioSource;
class Collider;
class ManagerPool;

class Trap : public Behaviour {
 public:
  bool isDead = false;  // false while armed, true once punched (then harmless)
  bool held = false;    // its moves are paused while the game waits

  // Each kind re-arms itself here; the base kind has nothing to prepare.
  virtual void OnStart() {}

  // Shared steps of the kinds (also used by the sand storm, which is no Trap).
  // A punch: a collider tagged "NamDam" (a fist, a detonating explosive).
  static bool IsPunch(const Collider& other);
  // 1 while the stored setting "sound" is on, 0 when it is off.
  static float VolumeBySound();
  // The player's world position; false when there is no player yet.
  static bool PlayerPosition(Vector3& out);
  // True while the game waits (the home screen, the shop, a death, a win): a trap
  // then starts no move of its own, as enemies and bosses take no step, and the
  // moves it has running pause until play goes on. Built behind the home screen, a
  // drone would otherwise fly to the waiting player and hover there, so Play would
  // meet it at once; during the revive screen it would close in on the place of
  // death, and the touch that resumes would meet it there.
  static bool Holding();
  // Holding for this trap: pauses its moves as the wait begins and plays them again
  // as it ends. A kind's step calls it first and does nothing while it is true.
  bool Hold();
  // Gives this trap back to the trap pool.
  void Remove();
  // Shows one of the pool manager's effects (`&ManagerPool::smokeEffect`, ...) at
  // the trap for a second.
  void EffectHere(const Template* ManagerPool::*effect);
};

}  // namespace fl
