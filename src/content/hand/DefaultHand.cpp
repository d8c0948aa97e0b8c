// The default hand's template and the fists' rest places (see DefaultHand.h).
#include "content/hand/DefaultHand.h"

#include <algorithm>
#include <cmath>

#include "content/Layers.h"
#include "content/level/LevelShapes.h"
#include "game/player/Player.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace fl {

namespace {

using P = PrimitiveType;
const Color gloveRed = Color::Hex(0xe8262f);
const Color gloveDark = Color::Hex(0xa5141d);
const Color cuffWhite = Color::Hex(0xf6f3ea);
const Color sleeveBlue = Palette::blue;
constexpr float swingTime = 0.25f;  // seconds of the "attack2" swing: the left fist's live time

// A cylinder or capsule from `from` along `direction` (unit), `length` long.
GameObject* AddLimb(GameObject& parent, const char* name, P shape, Vector3 from, Vector3 direction, float length,
                    float thickness, Color color) {
  GameObject* o = AddPart(parent, name, shape, from + direction * (length * 0.5f), {thickness, length, thickness}, color);
  o->transform->localRotation = Quat::LookRotation(direction) * Quat::Euler(90, 0, 0);
  return o;
}

// One arm: the root (what the punch moves), a glove around the hit box point with
// a cuff and a sleeve running back toward the screen's corner, the hit box, and the
// animator that swings the glove. `side` is -1 for the left arm, +1 for the right.
void BuildArm(GameObject& hand, const char* name, float side, Vector3 rest) {
  Scene& scene = hand.scene();
  GameObject* arm = scene.CreateGameObject(name, hand.transform);
  arm->transform->localPosition = rest;
  const Vector3 fistPoint = Player::fistOffset;

  // The glove pivot carries every visible part, so the swing moves them together
  // while the hit box below stays on the punch's point.
  GameObject* glove = AddMarker(*arm, "glove", fistPoint);
  AddPart(*glove, "fist", P::Sphere, {0, 0, 0}, {1.25f, 1.05f, 1.35f}, gloveRed);
  AddPart(*glove, "knuckles", P::Sphere, {0, 0.12f, 0.32f}, {1.05f, 0.7f, 0.75f}, gloveRed);
  AddPart(*glove, "thumb", P::Sphere, {-side * 0.5f, -0.15f, 0.15f}, {0.45f, 0.45f, 0.6f}, gloveDark);
  const Vector3 back = Vec3::Normalize(Vector3{side * 0.55f, -0.55f, -0.65f});
  AddLimb(*glove, "cuff", P::Cylinder, back * 0.45f, back, 0.55f, 0.95f, cuffWhite);
  AddLimb(*glove, "sleeve", P::Capsule, back * 0.95f, back, 3.2f, 0.8f, sleeveBlue);

  GameObject* box = scene.CreateGameObject("hitBox", arm->transform);
  box->transform->localPosition = fistPoint;
  box->tag = "NamDam";
  box->layer = Layers::Fist;
  auto* collider = box->AddComponent<BoxCollider>();
  collider->isTrigger = true;
  collider->size = {HandTuning::hitBoxSize, HandTuning::hitBoxSize, HandTuning::hitBoxSize};
  collider->SetEnabled(false);  // live only during a punch

  Transform* pivot = glove->transform;
  auto* animator = arm->AddComponent<Animator>();
  // At rest the glove breathes a little, so the fists read as held up and ready.
  animator->AddState({"idle", 1.6f, true, "", [pivot, fistPoint](Animator&, float t) {
                        pivot->localPosition = fistPoint + Vector3{0, 0.06f * std::sin(t / 1.6f * 2 * Mathf::PI), 0};
                        pivot->localRotation = Quat::Euler(0, 0, 0);
                        pivot->localScale = {1, 1, 1};
                      }});
  // The swing: the glove thrusts forward and twists in, then comes back. With
  // "attack2" at 2 (the other fist punching) it only flinches.
  animator->AddState({"attack2", swingTime, false, "idle", [pivot, fistPoint, side](Animator& a, float t) {
                        const float s = std::sin(std::clamp(t / swingTime, 0.0f, 1.0f) * Mathf::PI);
                        const float amount = a.GetFloat("attack2") == 2 ? 0.3f : 1.0f;
                        pivot->localPosition = fistPoint + Vector3{-side * 0.3f, 0.25f, HandTuning::swingReach} * (s * amount);
                        pivot->localRotation = Quat::Euler(-12 * s * amount, 0, side * 30 * s * amount);
                        pivot->localScale = Vector3{1, 1, 1} * (1 + 0.15f * s * amount);
                      }});
  animator->Play("idle");
}

}  // namespace

const Template* RegisterDefaultHand(Scene& scene, Vector3 restTrai, Vector3 restPhai) {
  if (const Template* t = scene.templates.Find("Hand_Default")) return t;
  Template t{"Hand_Default", [restTrai, restPhai](GameObject& root) {
               BuildArm(root, "tayTrai", -1, restTrai);
               BuildArm(root, "tayPhai", 1, restPhai);
             }};
  return &scene.templates.Add(std::move(t));
}

void CreateDefaultHand(Scene& scene, Player& player, Camera* playCamera) {
  player.main = playCamera;
  player.ene = 1 << Layers::Hittable;

  // The glove points on screen, then the arm roots 4.3 left of and 6 below them.
  Vector3 eye{0, 9, -5};
  Quaternion look = Quat::Euler(11, 0, 0);
  float fov = 60;
  if (playCamera) {
    eye = playCamera->transform->position() - player.transform->position();
    look = playCamera->transform->rotation();
    fov = playCamera->fieldOfView;
  }
  const float tanUp = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  const float tanAcross = tanUp * HandTuning::referenceAspect;
  const float depth = HandTuning::restDepth;
  auto restPlace = [&](const char* name, float side) {
    const Vector3 fist = eye + look * Vector3{side * HandTuning::restAcross * tanAcross * depth,
                                              HandTuning::restDown * tanUp * depth, depth};
    GameObject* rest = scene.CreateGameObject(name, player.transform);
    rest->transform->localPosition = fist - Player::fistOffset;
    return rest->transform;
  };
  player.posTayTrai = restPlace("posTayTrai", -1);
  player.posTayPhai = restPlace("posTayPhai", 1);
  player.handDefault =
      RegisterDefaultHand(scene, player.posTayTrai->localPosition, player.posTayPhai->localPosition);
}

}  // namespace fl
