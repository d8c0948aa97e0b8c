// The rolling stone: rolls at the player once within 80, lies still farther away.
#pragma once

#include "game/traps/Trap.h"

namespace fl {

class AudioSource;
class Player;
class Rigidbody;

class Trap_DaLan : public Trap {
 public:
  float speed = 10;          // units per second: homing speed (set by the template)
  float distance = 999;      // units: last 3-D distance to the player
  AudioSource* au = nullptr; // its rumble, playing once the player is within 80
  Player* pl = nullptr;      // the target, set by OnStart
  Rigidbody* rb = nullptr;   // the stone's rigid body

  void OnStart() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fl
