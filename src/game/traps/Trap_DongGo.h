// The log pile: logs stacked across the road; a punch on its hit zone (the first
// child, `Trap_DongGo_Hit`) scatters the logs up the track and disarms the pile.
#pragma once

#include <vector>

#include "game/traps/Trap.h"

namespace fl {

class GameObject;
class Transform;

class Trap_DongGo : public Trap {
 public:
  std::vector<GameObject*> listGo;  // the logs, each with a rigid body
  std::vector<Transform*> listPos;  // one rest marker per log (same length as listGo)

  void OnStart() override;
  // The pile's own trigger ignores every contact: only the hit zone reacts.
  void OnTriggerEnter(Collider&) override {}

  void Hit();
};

}  // namespace fl
