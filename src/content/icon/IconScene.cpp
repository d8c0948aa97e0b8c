// The icon's scene (see IconScene.h).
#include "content/icon/IconScene.h"

#include "content/hand/DefaultHand.h"
#include "game/player/Player.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace fl {

namespace {
constexpr float fieldOfView = 42;      // degrees: the glove fills the square, its sleeve runs off the corner
constexpr float maskableShare = 0.8f;  // the middle circle's diameter a launcher's mask always keeps, of the side

// The field of view that shows the same picture shrunk to `maskableShare` of the
// square, the sky widening around it to the edges the mask may cut.
float MaskableFieldOfView() {
  constexpr float degrees = 57.29578f;
  return 2 * std::atan(std::tan(fieldOfView / 2 / degrees) / maskableShare) * degrees;
}
}  // namespace

void BuildIconScene(Scene& scene, bool maskable) {
  // A warm two-stop sky behind the glove: it reads as the game's own colours and
  // stands out among blue and grey desktop icons.
  SkyMaterial sky;
  sky.name = "icon";
  sky.top = Color::Hex(0xff7a1a);
  sky.horizon = Color::Hex(0xffd23f);
  sky.ground = Color::Hex(0xffd23f);
  RenderSettings::skybox = sky;
  RenderSettings::fog = false;

  // The right arm alone, at the origin; the left one far out of view.
  const Template* hand = RegisterDefaultHand(scene, {-200, 0, 0}, {0, 0, 0});
  if (hand) scene.Instantiate(*hand);
  const Vector3 glove = Player::fistOffset;

  GameObject* sun = scene.CreateGameObject("Sun");
  sun->transform->localRotation = Quat::Euler(35, -150, 0);  // from above, over the viewer's shoulder
  sun->AddComponent<Light>();

  // In front of the knuckles, a little to the sleeve's side and below: a punch
  // coming at the viewer, its cuff and sleeve trailing off to the lower-left corner.
  GameObject* o = scene.CreateGameObject("Icon Camera");
  o->tag = "MainCamera";
  o->transform->localPosition = glove + Vector3(1.2f, -0.4f, 2.8f);
  o->transform->LookAt(glove + Vector3(0.2f, -0.2f, 0));
  auto* camera = o->AddComponent<Camera>();
  camera->fieldOfView = maskable ? MaskableFieldOfView() : fieldOfView;
}

}  // namespace fl
