// The base of the six boss kinds: an enemy that closes in on the player over a
// fixed time. The builder sets its tier, health and approach time.
#pragma once

#include <cstdint>
#include <vector>

#include "game/enemies/Enemy.h"
#include "platform/scene/Template.h"

namespace fl {

class Boss : public Enemy {
 public:
  enum class LevelBoss : int32_t { I = 0, II = 1, III = 2 };
  enum class StageBoss : int32_t { Move = 0, Atk = 1, Closeness = 2 };

  const Template* bullet = nullptr;        // projectile template; scene data
  float fireRate = 1;                      // scene data; no step reads it
  LevelBoss level = LevelBoss::I;          // tier, set by the builder
  StageBoss st = StageBoss::Move;
  std::vector<Transform*> listBullet;      // muzzle points, at least four; scene data
  std::vector<Transform*> listPosEnemy;    // free minion spawn points
  std::vector<Transform*> listPosEnemy2;   // at least four points; scene data
  float timeAct = 5;                       // seconds of taunt cooldown
  class Animator* anim = nullptr;          // animator of the boss model; scene data
  float duration = 20;                     // seconds of the approach tween
  bool endAtk = false;                     // the strike has landed
  bool takeDame = false;                   // the guarded damage step is locked
  bool isMove = false;                     // the approach tween has started

  // Enemy's start, then the boss's own: no approach yet, upright, its own scale.
  void OnStart() override;
};

}  // namespace fl
