// The virtual camera's noise stage.
#include "game/player/VirtualCamera.h"

#include <cmath>

#include "platform/core/Time.h"

namespace fl {

void VirtualCamera::Awake() {
  if (view) restPosition = view->localPosition;
}

Vector3 VirtualCamera::NoiseOffset(float t) const {
  if (noise.amplitudeGain == 0) return {0, 0, 0};
  // Three sines per axis at unrelated rates never line up into a visible loop.
  float w = 2 * Mathf::PI * noise.frequency * noise.frequencyGain * t;
  float x = std::sin(w * 1.00f) * 0.55f + std::sin(w * 2.31f + 1.7f) * 0.30f + std::sin(w * 3.73f + 0.4f) * 0.15f;
  float y = std::sin(w * 1.13f + 2.1f) * 0.55f + std::sin(w * 2.57f + 0.3f) * 0.30f + std::sin(w * 4.19f + 2.9f) * 0.15f;
  float z = std::sin(w * 0.87f + 4.0f) * 0.5f;
  return Vector3(x, y, z * 0.5f) * (noise.amplitude * noise.amplitudeGain);
}

void VirtualCamera::LateUpdate() {
  if (!view) return;
  view->localPosition = restPosition + NoiseOffset(Time::time);
}

}  // namespace fl
