// The object's scale by the screen's aspect (see ObjScaler.h).
#include "game/adapt/ObjScaler.h"

#include "game/adapt/ScalerUI.h"
#include "platform/input/Input.h"
#include "platform/scene/Transform.h"

namespace fl {

void ObjScaler::Awake() {
  ratio = ScalerUI::AspectRatio(baseWidth, baseHeight, Input::screenWidth(), Input::screenHeight());
  transform->localScale = currentScale * ratio;
}

}  // namespace fl
