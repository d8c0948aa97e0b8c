// One hit zone of an enemy: a trigger collider on a bone of its model. A fist that
// enters it deals 2 to the owner; every zone acts on its own, so a fist in two
// zones at once deals 2 twice.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace fl {

class Enemy;

class HitEnemy : public Behaviour {
 public:
  enum class BodyPart : int32_t { dau = 0, than = 1 };

  Enemy* enemy = nullptr;        // owner, found among the zone's ancestors
  BodyPart body = BodyPart::than;  // which part the zone covers; scene data
  bool takeDame = true;          // scene data, read by no step (docs/architecture.md)

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fl
