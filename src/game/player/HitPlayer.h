// The player's body trigger: an armed enemy body, trap or projectile touching it
// kills the player; the finish of the last segment wins a normal level.
#pragma once

#include <string>

#include "platform/scene/GameObject.h"

namespace fl {

class Player;

class HitPlayer : public Behaviour {
 public:
  Player* pl = nullptr;  // scene data

  void OnTriggerEnter(Collider& other) override;
  // The player's death by contact: isDead, the "HitPlayer" sound, and the death
  // sequence started on the game controller (so BackHome can stop it).
  // `cause` ("Enemy", "Trap", "Bullet") and the touching object's name go to the
  // trace as the player's death record.
  void Die(const std::string& cause = "", const std::string& by = "");
};

}  // namespace fl
