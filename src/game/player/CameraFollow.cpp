// The camera rig's follow step.
#include "game/player/CameraFollow.h"

namespace fl {

void CameraFollow::LateUpdate() {
  if (!player) return;
  // Along the track and up and down with the player, never sideways.
  Vector3 p = player->position();
  transform->SetPosition({transform->position().x, p.y, p.z});
}

}  // namespace fl
