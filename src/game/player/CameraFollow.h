// Keeps the camera rig level with the player: it follows the player's height and
// place along the track, never sideways. The offset and angle of the view are the
// rig's children (scene data).
#pragma once

#include "platform/scene/GameObject.h"

namespace fl {

class CameraFollow : public Behaviour {
 public:
  Transform* player = nullptr;  // the player's character; scene data
  void LateUpdate() override;
};

}  // namespace fl
