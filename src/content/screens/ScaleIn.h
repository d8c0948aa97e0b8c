// A screen's opening: it grows from a little smaller to its size in a quarter of a
// second each time it is shown.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

class ScaleIn : public Behaviour {
 public:
  float from = 0.86f;      // scale the screen opens at
  float duration = 0.25f;  // seconds to full size

  void OnEnable() override {
    DOKill(transform);
    transform->localScale = {from, from, 1};
    DOScale(transform, Vector3(1, 1, 1), duration).SetEase(Ease::OutCubic);
  }
};

}  // namespace fl
