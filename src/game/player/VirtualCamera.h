// The camera rig's virtual camera: holds the view's rest placement and a noise
// stage whose amplitude gain shakes the view (0 = still). The noise is a sum of
// sines of game time, so a shake never draws from the game's random numbers.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace fl {

class VirtualCamera : public Behaviour {
 public:
  struct Noise {
    float amplitudeGain = 0;   // multiplies `amplitude`; the bosses' blows set it (5 = a heavy blow)
    float frequencyGain = 1;   // multiplies `frequency`
    float amplitude = 0.12f;   // units of view offset at gain 1: at gain 5 the view jolts about half a unit
    float frequency = 9;       // cycles per second at gain 1: a rattle, not a sway
  };
  Noise noise;
  Transform* view = nullptr;   // the camera transform it moves (a child of the rig)
  Vector3 restPosition{0, 0, 0};  // the view's local position when still

  void Awake() override;
  void LateUpdate() override;

  // The noise offset at time t (seconds) for the current gains.
  Vector3 NoiseOffset(float t) const;
};

}  // namespace fl
