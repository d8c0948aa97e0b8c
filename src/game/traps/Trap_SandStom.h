// The sand storm the crocodile boss raises: it follows the player along the track;
// a punch dissolves it in smoke, and reaching the player opens the revive screen.
// Not a Trap: the player's body contact ignores it, the storm handles its own contacts.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class Player;

class Trap_SandStom : public Behaviour {
 public:
  static constexpr float scale = 5;        // local scale on every axis while it blows
  static constexpr float followTime = 2;   // seconds of each per-frame move toward the player's z
  static constexpr float smokeScale = 10;  // the smoke cloud's scale when punched

  void OnStart();
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // The "playerDeath" record with its cause and the "death" record, as the player's
  // own death writes them.
  void TraceDeath(const Player* player) const;
};

}  // namespace fl
