// The hand presets' apply and capture.
#include "game/player/AutoCreate.h"

#include <string>

#include "game/ManagerInstance.h"
#include "platform/core/Log.h"

namespace fl {

void AutoCreate::Awake() { RegisterInstance(ins, this); }

void AutoCreate::OnDestroy() { UnregisterInstance(ins, this); }

void AutoCreate::SetTranform(Transform* a, const std::vector<Vector3>& b) {
  if (!a || b.size() < 3) return;
  a->localPosition = b[0];
  a->localRotation = Quat::Euler(b[1].x, b[1].y, b[1].z);
  a->localScale = b[2];
}

void AutoCreate::GetTranform(Transform* a, std::vector<Vector3>& b) {
  if (!a) return;
  if (b.size() < 3) b.resize(3, Vector3{0, 0, 0});
  b[0] = a->localPosition;
  // The designer reads the rotation off the log; it is kept as authored.
  Debug::Log("AutoCreate: rotation preset " + std::to_string(b[1].x) + "," + std::to_string(b[1].y) + "," +
             std::to_string(b[1].z));
  b[2] = a->localScale;
}

}  // namespace fl
