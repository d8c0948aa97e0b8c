// The brawler: walks up to the player once within 100 and, within 10, winds up a
// single strike that kills 0.7 s later unless the brawler falls first.
#pragma once

#include "game/enemies/Enemy.h"
#include "platform/tween/Tween.h"

namespace fl {

class Enemy_VoSi : public Enemy {
 public:
  TweenHandle tw1;        // the latest approach tween on x
  TweenHandle tw2;        // the latest approach tween on z
  bool whileAtk = false;  // the strike has begun: no more turning toward the player

  void Update() override;
  // Enemy's start, then reach 10, approach range 100 and a quick hips blend.
  void OnStart() override;
  // One step of the approach: a fresh pair of tweens toward the player's current spot.
  void Move() override;
  // The strike: the approach stops, a 0.7 s wind-up, then the player dies and the brawler is spent.
  Routine Attack2();
  void atkplayer() {}     // the animation may call it; nothing to do
  // Room for a use's strikes, made with the brawler: a pooled one handed out in
  // play starts its first strike without allocating.
  void OnAttached() override { strikes_.reserve(8); }

 private:
  std::vector<SequenceHandle> strikes_;  // started strikes, stopped together when the brawler dies
};

}  // namespace fl
