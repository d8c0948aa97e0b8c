// The cannon: once the player is within 30 the gun body hides and the cannon flies at the player.
#pragma once

#include "game/traps/Trap.h"

namespace fl {

class GameObject;

class Trap_DaiBac : public Trap {
 public:
  float speed = 12;               // units per second: homing speed (set by the template)
  float distance = 0;             // units: last 3-D distance to the player
  GameObject* thanSung = nullptr; // the gun body, hidden once the player is within 30

  void OnStart() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fl
