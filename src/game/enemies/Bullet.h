// The projectile of enemies and bosses: armed while fresh, sent back harmless by a
// punch, and then a weapon against the enemies it touches. The barrel, the cannon
// ball and the cannon ball's ground sensor are its variants.
#pragma once

#include "game/Layers.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class AudioSource;
class Enemy;

class Bullet : public Behaviour {
 public:
  static constexpr int freshLayer = Layers::Hittable;   // meets the fists and the player's body
  static constexpr int punchedLayer = Layers::Punched;  // meets enemy bodies and the ground only

  Enemy* enemy = nullptr;       // the boss that fired it; cleared by OnStart
  Vector3 dir{0, 0, 0};         // target minus start, set by the shooter; a punch sends it back along -dir
  float speed = 12;             // rebound strength after a punch; scene data
  bool counter = false;         // punched: now hurts enemies
  bool isDead = false;          // harmless to the player
  AudioSource* au = nullptr;    // optional sound source of the projectile; scene data

  // Called by the shooter right after spawning it: armed, still, on the fresh
  // layer, taken back by the pool after 10 s.
  virtual void OnStart();
  void OnTriggerEnter(Collider& other) override;

 protected:
  // The projectile's own audio source, at full volume when "sound" is on, else silent.
  void TakeOwnSource();
  // Gives `root` back to the bullet pool now.
  static void Remove(Transform* root);
};

}  // namespace fl
