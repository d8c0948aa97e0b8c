// A path point of a track segment: the player moves from point to point and
// counts segments by comparing the points' segment numbers.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace fl {

class PointsMove : public Behaviour {
 public:
  bool isJump = false;  // the move to this point is a jump across a gap
  int32_t idCube = 0;   // number of the segment that holds this point

  // The point becomes active on the track whenever its segment is handed out.
  void OnEnable() override;
  // Takes the number of the segment among its parents (the segment calls it
  // again once the builder has given it its number).
  void TakeIdCube();
};

}  // namespace fl
