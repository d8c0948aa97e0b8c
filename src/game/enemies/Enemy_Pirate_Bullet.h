// The barrel the throwers lob: tumbles as it flies, drifts over to the player's
// line, and when punched is batted away up the track.
#pragma once

#include "game/enemies/Bullet.h"

namespace fl {

class Enemy_Pirate_Bullet : public Bullet {
 public:
  Vector3 rt{0, 0, 0};  // degrees turned about its own axes every frame

  void OnStart() override;  // replaces the common start
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fl
