// The default hand's template and the fists' rest places (see DefaultHand.h).
#include "content/hand/DefaultHand.h"

#include <algorithm>
#include <cmath>

#include "content/Layers.h"
#include "content/hand/HandModel.h"
#include "game/player/Player.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace fl {

// Turns fractions of the camera's view into two rest transforms under the player, then registers
// the fallback hand with its arms there. CreateDefaultHand computes the places, shares them
// through `rest` and passes them to RegisterDefaultHand. The name lookup comes first, so a later
// call's rest places are ignored.
const Template* RegisterDefaultHand(Scene& scene, Vector3 restTrai, Vector3 restPhai) {
  if (const Template* t = scene.templates.Find("Hand_Default")) return t;
  auto rest = std::make_shared<HandRest>(HandRest{restTrai, restPhai});
  return &scene.templates.Add(MakeHandTemplate("Hand_Default", HandLooks().front(), rest));
}

void CreateDefaultHand(Scene& scene, Player& player, Camera* playCamera, HandRest* rest) {
  player.main = playCamera;
  player.ene = 1 << Layers::Hittable;

  // The glove points on screen, then the arm roots 4.3 left of and 6 below them.
  Vector3 eye{0, 9, -5};
  Quaternion look = Quat::Euler(11, 0, 0);
  float fov = 60;
  if (playCamera) {
    // Only the player's position is taken off, so the places fit its local space as long as the
    // player is neither turned nor scaled.
    eye = playCamera->transform->position() - player.transform->position();
    look = playCamera->transform->rotation();
    fov = playCamera->fieldOfView;
  }
  const float tanUp = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  const float tanAcross = tanUp * HandTuning::referenceAspect;
  const float depth = HandTuning::restDepth;
  auto restPlace = [&](const char* name, float side) {
    // With a 60 degree view tanUp is about 0.577, so the fist lies 0.6 * 0.577 * 7, about 2.4
    // units, below the line of sight.
    const Vector3 fist = eye + look * Vector3{side * HandTuning::restAcross * tanAcross * depth,
                                              HandTuning::restDown * tanUp * depth, depth};
    GameObject* place = scene.CreateGameObject(name, player.transform);
    // BuildArm adds fistOffset again for the glove, so the arm's root starts that much short.
    place->transform->localPosition = fist - Player::fistOffset;
    return place->transform;
  };
  player.posTayTrai = restPlace("posTayTrai", -1);
  player.posTayPhai = restPlace("posTayPhai", 1);
  if (rest) *rest = HandRest{player.posTayTrai->localPosition, player.posTayPhai->localPosition};
  player.handDefault =
      RegisterDefaultHand(scene, player.posTayTrai->localPosition, player.posTayPhai->localPosition);
}

}  // namespace fl
