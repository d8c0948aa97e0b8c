// The bandit: stands beside the track and fires revolver shots at the player.
#pragma once

#include "game/enemies/Enemy.h"
#include "platform/scene/Template.h"

namespace fl {

class Enemy_Bandit : public Enemy {
 public:
  const Template* bullet = nullptr;  // the shot it fires; scene data

  void Update() override;
  // The attack: the cooldown restarts, a 0.7 s wind-up, then the shot.
  Routine Ban();

 private:
  SequenceHandle ban_;  // the running attack, cancelled when the enemy dies
};

}  // namespace fl
