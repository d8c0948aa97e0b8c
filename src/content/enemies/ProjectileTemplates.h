// The projectiles the ordinary enemies throw: the alien's and the bandit's shots,
// the barrel, and the viking's cannon ball with its ground sensor.
#pragma once

#include "platform/scene/Scene.h"

namespace fl {

struct ProjectileTemplates {
  const Template* alienShot = nullptr;   // "Bullet_Alien": a green plasma ball
  const Template* banditShot = nullptr;  // "Bullet_Bandit": a glowing revolver slug
  // Each thrower has a barrel of its own: the barrel thrower turns its barrel's
  // collider off while it holds it, and a barrel left so by a thrower killed in
  // its wind-up must never reach the pirate, which does not touch the collider.
  const Template* barrel = nullptr;       // "Bullet_Barrel": the barrel thrower's big barrel
  const Template* pirateBarrel = nullptr; // "Bullet_PirateBarrel": the pirate's tarred keg
  const Template* cannonBall = nullptr;  // "Bullet_CannonBall": root, holder, ball, sensor
};

ProjectileTemplates RegisterProjectiles(Scene& scene);

}  // namespace fl
