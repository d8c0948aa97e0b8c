// A screen's opening: it grows from a little smaller to its size in a quarter of a
// second each time it is shown.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

class ScaleIn : public Behaviour {
 public:
  float from = 0.86f;      // scale the screen opens at, a share of `size`
  float duration = 0.25f;  // seconds to full size
  float size = 1;          // its full size (a body fitted into a short window is smaller)

  void OnEnable() override {
    DOKill(transform);
    transform->localScale = {from * size, from * size, 1};
    DOScale(transform, Vector3(size, size, 1), duration).SetEase(Ease::OutCubic);
  }
  // A new full size: taken at once unless the opening is still running toward it.
  void Resize(float value) {
    if (value == size) return;
    size = value;
    DOKill(transform);
    transform->localScale = {size, size, 1};
  }
};

}  // namespace fl
