// The explosive: sits armed on the road; a punch kicks it up the track and it
// explodes a second later, striking like a fist for half a second.
#pragma once

#include "game/Layers.h"
#include "game/traps/Trap.h"
#include "platform/seq/Sequence.h"

namespace fl {

class AudioSource;

class Trap_ThuocNo : public Trap {
 public:
  AudioSource* au = nullptr;  // its fuse

  static constexpr int armedLayer = Layers::Hittable;  // hit zones that can be hit: meets fists and the player
  static constexpr int blastLayer = Layers::Fist;      // the fists' layer: the blast strikes what a fist strikes
  static constexpr float fuse = 1;         // seconds from the punch to the blast
  static constexpr float blastLife = 0.5f; // seconds the blast strikes before the trap goes back
  static constexpr float boomScale = 15;   // the explosion effect's scale on every axis
  static constexpr float boomLife = 2;     // seconds the explosion effect shows

  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

  // The detonation: a kick, a second's wait, then the blast.
  Routine IENo();
};

}  // namespace fl
