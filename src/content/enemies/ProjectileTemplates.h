// The projectiles the ordinary enemies throw: the alien's and the bandit's shots,
// the barrel, and the viking's cannon ball with its ground sensor.
#pragma once

#include "platform/scene/Scene.h"

namespace fl {

struct ProjectileTemplates {
  const Template* alienShot = nullptr;   // "Bullet_Alien": a green plasma ball
  const Template* banditShot = nullptr;  // "Bullet_Bandit": a glowing revolver slug
  const Template* barrel = nullptr;      // "Bullet_Barrel": the throwers' barrel
  const Template* cannonBall = nullptr;  // "Bullet_CannonBall": root, holder, ball, sensor
};

ProjectileTemplates RegisterProjectiles(Scene& scene);

}  // namespace fl
