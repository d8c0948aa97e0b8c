// The world around the track: water far below it, seen through every gap and past
// the grass, and a stretch of land with a skyline beyond the finish, so the world
// does not end at the arch. Scene data that moves with the level, never with the
// game's rules: it draws no random numbers and touches nothing it does not own.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace fl {

class Backdrop : public Behaviour {
 public:
  Transform* follow = nullptr;  // the player's body: the water stays under it
  Transform* water = nullptr;   // a wide flat sheet; moving it along z cannot be seen
  Transform* beyond = nullptr;  // land and buildings placed at the end of the track
  float waterDepth = -40;       // units below the road: under every building's foot, well in view through a gap

  void LateUpdate() override;
};

// Builds the backdrop (its buildings from `buildings`) and returns it.
Backdrop* CreateBackdrop(Scene& scene, Transform* player, const std::vector<const Template*>& buildings);

}  // namespace fl
