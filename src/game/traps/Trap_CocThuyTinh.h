// The glass cup: stands on the road; a punch shatters it.
#pragma once

#include "game/traps/Trap.h"

namespace fl {

class AudioSource;

class Trap_CocThuyTinh : public Trap {
 public:
  AudioSource* au = nullptr;  // its sound; muted while the sound setting is off

  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fl
