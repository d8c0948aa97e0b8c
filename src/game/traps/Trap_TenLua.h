// The rocket: flies at the player from the moment it is placed.
#pragma once

#include "game/traps/Trap.h"

namespace fl {

class AudioSource;

class Trap_TenLua : public Trap {
 public:
  float speed = 8;           // units per second: homing speed (set by the template)
  float distance = 0;        // units: last 3-D distance to the player
  AudioSource* au = nullptr; // its engine

  void OnStart() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fl
