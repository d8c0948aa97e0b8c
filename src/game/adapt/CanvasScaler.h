// The game's own scaler (not the UI toolkit's): scales its object by the screen's
// aspect over the reference's when created, and can shrink its direct children by
// a chosen amount, `match`, whenever that amount changes.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl::HelperDev {

class CanvasScaler : public Behaviour {
 public:
  float baseWidth = 1280;          // reference width, pixels
  float baseHeight = 720;          // reference height, pixels
  float ratio = 1;                 // the screen's aspect over the reference's
  float ratioChild = 1;            // its inverse
  Vector3 currentScale{1, 1, 1};   // the scale at the reference
  float match = 0;                 // how far to shrink the children; 0 leaves them; scene data
  float oldMatch = 0;              // the last match applied
  float step = 0;                  // |ratio - ratioChild|

  void Awake() override;
  void Update() override;
};

}  // namespace fl::HelperDev
