// The pirate: lifts a small barrel over its shoulder and lobs it high at the player.
#pragma once

#include "game/enemies/Enemy.h"
#include "platform/scene/Template.h"

namespace fl {

class Enemy_Pirate : public Enemy {
 public:
  const Template* bullet = nullptr;  // the barrel; scene data
  float min = 14;                    // lower bound of the throw strength; scene data
  float max = 22;                    // upper bound of the throw strength; scene data
  float equal = 1;                   // scene data, read by no step (docs/architecture.md)
  float speed2 = 1;                  // scene data, read by no step (docs/architecture.md)
  Vector3 rad{0, 0, 0};              // scene data, read by no step (docs/architecture.md)

  void Update() override;
  // The attack: the cooldown restarts, the barrel comes into the hand, 0.5 s later it flies.
  Routine Ban();

 private:
  SequenceHandle ban_;  // the running attack, cancelled when the pirate dies
};

}  // namespace fl
