// The camera shake: a blow sets the rig's noise amplitude for a while; a new shake
// replaces a running one. One instance, reached through `ins`.
#pragma once

#include "platform/scene/GameObject.h"

namespace fl {

class VirtualCamera;

class ShakeCamera : public Behaviour {
 public:
  static inline ShakeCamera* ins = nullptr;

  VirtualCamera* cam = nullptr;  // the rig's virtual camera, from its own object
  float timeShake = 0;           // seconds of shake left

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Shake(float amp, float time);
  // A light shake (a kill, a punched-back shot): it replaces a running shake
  // only when that one is no stronger, so it never cuts a boss's blow short.
  void Jolt(float amp, float time);
};

}  // namespace fl
