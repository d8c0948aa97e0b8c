// The preset table of the hand authoring commands: transform presets hold
// [local position, local rotation as Euler degrees, local scale]; box presets hold
// [box centre, box size]. The designer captures them from one finished hand and
// applies them to the others.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace fl {

class AutoCreate : public Behaviour {
 public:
  static inline AutoCreate* ins = nullptr;

  std::vector<Vector3> tran;          // the right fist's particle object
  std::vector<Vector3> boxtrai;       // left hit box: centre, size
  std::vector<Vector3> boxphai;       // right hit box: centre, size
  std::vector<Vector3> boxtrantrai;   // left hit box object's transform
  std::vector<Vector3> boxtranphai;   // right hit box object's transform
  std::vector<Vector3> tayTrai;       // left arm's transform
  std::vector<Vector3> tayPhai;       // right arm's transform

  void Awake() override;
  void OnDestroy() override;

  // a's local position, rotation and scale from preset b (three entries).
  static void SetTranform(Transform* a, const std::vector<Vector3>& b);
  // b[0] = a's local position, b[2] = its local scale; b[1] is logged, not captured.
  static void GetTranform(Transform* a, std::vector<Vector3>& b);
};

}  // namespace fl
