// The viking: shows a cannon ball in its hand, hurls it at the player and takes a
// new one half a second later. The ball bursts on the ground or on the player.
#pragma once

#include "game/enemies/Enemy.h"
#include "platform/scene/Template.h"

namespace fl {

class GameObject;

class Enemy_Viking : public Enemy {
 public:
  const Template* bullet = nullptr;  // the projectile root (rigid body; the ball two levels below); scene data
  GameObject* bl = nullptr;          // the ball shown in the hand before the throw; scene data
  float bulletSpeed = 0;             // strength of the last throw, 5..9, drawn at each throw

  void Update() override;
  // The attack: the cooldown restarts, a 0.14 s wind-up, the throw, the hand empty for 0.5 s.
  Routine Ban();

 private:
  SequenceHandle ban_;  // the running attack, cancelled when the viking dies
};

}  // namespace fl
