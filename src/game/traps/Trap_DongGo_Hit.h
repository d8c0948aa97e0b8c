// The log pile's hit zone, on the pile's first child: a punch calls the pile's Hit
// and switches the zone off so a second punch finds nothing.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class Trap_DongGo_Hit : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fl
