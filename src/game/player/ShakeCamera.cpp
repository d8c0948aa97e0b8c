// The camera shake: amplitude gain for a number of seconds.
#include "game/player/ShakeCamera.h"

#include "game/ManagerInstance.h"
#include "game/player/VirtualCamera.h"
#include "platform/core/Time.h"

namespace fl {

void ShakeCamera::Awake() {
  RegisterInstance(ins, this);
  // Without a virtual camera here, a shake only runs its timer down.
  cam = GetComponent<VirtualCamera>();
}

void ShakeCamera::OnDestroy() { UnregisterInstance(ins, this); }

void ShakeCamera::Shake(float amp, float time) {
  if (cam) cam->noise.amplitudeGain = amp;
  timeShake = time;
}

void ShakeCamera::Jolt(float amp, float time) {
  // While time is left, a gain of 5 turns away a jolt of 1.6; an equal or weaker gain is replaced
  // and its remaining time overwritten, not added to.
  if (timeShake > 0 && cam && cam->noise.amplitudeGain > amp) return;
  Shake(amp, time);
}

void ShakeCamera::Update() {
  if (timeShake <= 0) return;
  timeShake -= Time::deltaTime;
  if (timeShake < 0 && cam) cam->noise.amplitudeGain = 0;
}

}  // namespace fl
