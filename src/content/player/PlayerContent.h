// The player's scene data: the character with its body trigger and death effect,
// the start position, and the camera rig that follows it (the play camera from
// behind and above, a wider view camera for the screens over a frozen level, and
// the shake).
#pragma once

namespace fl {

class GameObject;
class Player;
class Scene;
class ShakeCamera;
class Transform;

namespace PlayerTuning {
// A level of five segments (80 apart, path points 68 apart) is 4 x 80 + 68 = 388
// units of path: at 19.4 units per second it takes 20 s.
inline constexpr float speed = 19.4f;
inline constexpr float startZ = -34;  // the first path point of a track built at the origin
}  // namespace PlayerTuning

struct PlayerContent {
  Player* player = nullptr;
  Transform* posStart = nullptr;   // where a return home puts the player
  GameObject* rig = nullptr;       // follows the player (CameraFollow, VirtualCamera, ShakeCamera)
  GameObject* playCamera = nullptr;  // the game controller's `cam`: shown while a level runs
  GameObject* viewCamera = nullptr;  // draws whenever the play camera is hidden
  ShakeCamera* shake = nullptr;
};

PlayerContent CreatePlayerContent(Scene& scene);

}  // namespace fl
