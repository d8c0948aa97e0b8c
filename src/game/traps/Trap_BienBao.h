// The road sign: swings down over the road as the player comes within 20.
#pragma once

#include "game/traps/Trap.h"

namespace fl {

class Trap_BienBao : public Trap {
 public:
  float distance = 0;     // units: last 3-D distance to the player
  bool isActive = false;  // the sign has swung down (once per use)

  void OnStart() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fl
