// A path point's segment number (see PointsMove.h).
#include "game/level/PointsMove.h"

#include "game/level/Cube.h"
#include "platform/scene/GameObject.h"

namespace fl {

void PointsMove::OnEnable() { TakeIdCube(); }

void PointsMove::TakeIdCube() {
  if (Cube* cube = GetComponentInParent<Cube>()) idCube = cube->id;
}

}  // namespace fl
