// The camera rig's follow step.
#include "game/player/CameraFollow.h"

#include "platform/render/Camera.h"

namespace fl {

void CameraFollow::Start() { main = GetComponentInChildren<Camera>(true); }

void CameraFollow::LateUpdate() {
  if (!player) return;
  // Along the track and up and down with the player, never sideways.
  Vector3 p = player->position();
  transform->SetPosition({transform->position().x, p.y, p.z});
}

}  // namespace fl
