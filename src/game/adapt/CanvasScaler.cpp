// The game's own scaler (see CanvasScaler.h).
#include "game/adapt/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Transform.h"

namespace fl::HelperDev {

void CanvasScaler::Awake() {
  // With the 1280 x 720 reference on a 1600 x 720 screen, b is 1 and a is 0.8, so ratio is 1.25,
  // ratioChild 0.8 and step 0.45.
  const float b = baseHeight / static_cast<float>(Input::screenHeight());
  const float a = baseWidth / static_cast<float>(Input::screenWidth());
  ratio = b / a;
  ratioChild = a / b;
  step = std::fabs(b / a - a / b);
  transform->localScale = currentScale * ratio;
}

void CanvasScaler::Update() {
  if (!(match > 0) || match == oldMatch) return;
  oldMatch = match;
  // Continuing at ratio 1.25, a match of 1 gives 1.25 - 0.45 = 0.8; larger matches bottom out at
  // 0.
  const float s = std::clamp(ratio - step * match, 0.0f, 1.0f);
  for (int i = 0; i < transform->childCount(); ++i)
    if (Transform* child = transform->GetChild(i)) child->localScale = currentScale * s;
}

}  // namespace fl::HelperDev
