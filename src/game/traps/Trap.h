// The base of every trap: armed until punched. The body collider is tagged "Trap";
// the player's body contact reads `isDead`.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class Trap : public Behaviour {
 public:
  bool isDead = false;  // false while armed, true once punched (then harmless)

  // Each kind re-arms itself here; the base kind has nothing to prepare.
  virtual void OnStart() {}
};

}  // namespace fl
