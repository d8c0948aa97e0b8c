// Scales a scene object by how much wider or narrower the screen is than the
// reference it was laid out for, once, when it is created.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class ObjScaler : public Behaviour {
 public:
  float baseWidth = 1280;              // reference width, pixels
  float baseHeight = 720;              // reference height, pixels
  float ratio = 1;                     // the screen's aspect over the reference's
  Vector3 currentScale{1, 1, 1};       // the object's scale at the reference; scene data

  void Awake() override;
};

}  // namespace fl
