// The drone: hovers at the player from the start, sidestepping and tilting every 2 s.
#pragma once

#include "game/traps/Trap.h"

namespace fl {

class AudioSource;

class Trap_Droid : public Trap {
 public:
  float distance = 0;        // units: last 3-D distance to the player
  float speed = 6;           // units per second: homing speed along z (y is three times quicker)
  float timeChangeX = 1;     // seconds to the next sidestep; the template's first value is kept
  AudioSource* au = nullptr; // its buzz

  void OnStart() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fl
