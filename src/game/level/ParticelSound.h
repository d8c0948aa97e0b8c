// Mutes the audio source of its own object when sound effects are off, so a pooled
// effect that carries a sound respects the switch every time it is shown.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class ParticelSound : public Behaviour {
 public:
  void OnEnable() override { OnStart(); }  // each hand-out from the pool is the effect's start
  void OnStart();
};

}  // namespace fl
