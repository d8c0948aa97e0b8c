// The viking's cannon ball, two levels below its projectile's root (which carries
// the rigid body): bursts when punched or when it reaches the player.
#pragma once

#include "game/enemies/Bullet.h"

namespace fl {

class Bullet_DaiBac : public Bullet {
 public:
  void OnStart() override;  // replaces the common start
  void OnTriggerEnter(Collider& other) override;

  // The burst: an explosion (left showing), "bomb", and the whole projectile back to the pool.
  void Explode();
};

}  // namespace fl
