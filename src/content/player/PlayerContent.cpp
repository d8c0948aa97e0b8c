// The player, its start position and its camera rig.
#include "content/player/PlayerContent.h"

#include "content/Layers.h"
#include "content/Layers.h"
#include "content/level/LevelShapes.h"
#include "game/player/CameraFollow.h"
#include "game/player/HitPlayer.h"
#include "game/player/Player.h"
#include "game/player/ShakeCamera.h"
#include "game/player/VirtualCamera.h"
#include "platform/audio/AudioListener.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace fl {

namespace {
// The body: about a figure's size, narrower than a lane (lanes are 4.5 apart), so
// only what stands on the player's line or flies at it touches it.
const Vector3 bodyCenter{0, 3, 0};
const Vector3 bodySize{2.5f, 6, 2};
// The play view: behind and above the character, looking down the road with the
// fists low in the corners.
const Vector3 playCameraOffset{0, 9, -5};
constexpr float playCameraPitch = 11;  // degrees down
constexpr float playCameraFov = 62;
// The view over a frozen level (death, win, screens): higher and further back.
const Vector3 viewCameraOffset{0, 24, -34};
constexpr float viewCameraPitch = 26;

GameObject* DeathEffect(Scene& scene, Transform* parent) {
  GameObject* o = scene.CreateGameObject("effectDead", parent);
  o->transform->localPosition = {0, 4, 4};
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->duration = 1;
  ps->shape = ParticleSystem::Shape::Sphere;
  ps->shapeRadius = 0.6f;
  ps->startSpeed = {5, 10};
  ps->startLifetime = {0.5f, 0.9f};
  ps->startSize = {0.35f, 0.7f};
  ps->startColorA = Palette::red;
  ps->startColorB = Color::Hex(0x8a0f1f);
  ps->gravityModifier = 0.6f;
  ps->bursts = {{0, 40}};
  ps->renderMode = ParticleSystem::RenderMode::Cube;
  o->SetActive(false);
  return o;
}
}  // namespace

PlayerContent CreatePlayerContent(Scene& scene) {
  PlayerContent out;
  BuildScope scope(scene);

  GameObject* start = scene.CreateGameObject("posStart");
  start->transform->SetPosition({0, 0, PlayerTuning::startZ});
  out.posStart = start->transform;

  GameObject* body = scene.CreateGameObject("Player");
  body->tag = "Player";
  body->layer = Layers::PlayerBody;  // meets enemy bodies, traps, projectiles and the finish
  body->layer = Layers::PlayerBody;
  body->transform->SetPosition(start->transform->position());
  auto* player = body->AddComponent<Player>();
  player->speed = PlayerTuning::speed;
  player->rangeAttack = 120;
  // A kinematic body: the tweens move it, and its trigger meets static colliders too.
  auto* rb = body->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* trigger = body->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->center = bodyCenter;
  trigger->size = bodySize;
  body->AddComponent<HitPlayer>()->pl = player;
  player->effectDead = DeathEffect(scene, body->transform);
  out.player = player;

  GameObject* rig = scene.CreateGameObject("CameraRig");
  rig->transform->SetPosition(body->transform->position());
  rig->AddComponent<CameraFollow>()->player = body->transform;
  GameObject* playCam = scene.CreateGameObject("PlayCamera", rig->transform);
  playCam->tag = "MainCamera";
  playCam->transform->localPosition = playCameraOffset;
  playCam->transform->localRotation = Quat::Euler(playCameraPitch, 0, 0);
  auto* cam = playCam->AddComponent<Camera>();
  cam->fieldOfView = playCameraFov;
  playCam->AddComponent<AudioListener>();  // sounds placed in the world are heard from the view
  auto* virtualCam = rig->AddComponent<VirtualCamera>();
  virtualCam->view = playCam->transform;
  out.shake = rig->AddComponent<ShakeCamera>();

  GameObject* viewCam = scene.CreateGameObject("ViewCamera", rig->transform);
  viewCam->transform->localPosition = viewCameraOffset;
  viewCam->transform->localRotation = Quat::Euler(viewCameraPitch, 0, 0);
  auto* view = viewCam->AddComponent<Camera>();
  view->fieldOfView = 55;
  view->cullingMask = ~(1u << Layers::PlayView);  // the gloves belong to the play view

  out.rig = rig;
  out.playCamera = playCam;
  out.viewCamera = viewCam;
  return out;
}

}  // namespace fl
