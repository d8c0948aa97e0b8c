// The barrel thrower with the big barrel: hoists a barrel (its collider off while
// held), then lobs it at the player.
#pragma once

#include "game/enemies/Enemy.h"
#include "platform/scene/Template.h"

namespace fl {

class Enemy_NemThung : public Enemy {
 public:
  const Template* bullet = nullptr;  // the barrel; scene data
  float min = 14;                    // lower bound of the throw strength; scene data
  float max = 22;                    // upper bound of the throw strength; scene data
  float equal = 1;                   // scene data, read by no step (docs/architecture.md)

  void Update() override;
  // The attack: the cooldown restarts, the barrel comes into the hand, 0.4 s later it flies.
  Routine Ban();

 private:
  SequenceHandle ban_;  // the running attack, cancelled when the thrower dies
};

}  // namespace fl
