// The ground sensor of the viking's projectile, three levels below its root: the
// projectile bursts where it lands.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class Transform;

class CheckBullet : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;

  // An explosion of scale 5 at `position` from the effect pool, taken back after
  // one second, and the sound "bomb".
  static void Burst(Vector3 position);
};

}  // namespace fl
