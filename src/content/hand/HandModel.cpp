// The hands' arms and their trims (see HandModel.h).
#include "content/hand/HandModel.h"

#include <algorithm>
#include <cmath>

#include "content/Layers.h"
#include "content/hand/DefaultHand.h"
#include "content/level/LevelShapes.h"
#include "game/player/Player.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace fl {

namespace {

using P = PrimitiveType;
constexpr float swingTime = 0.25f;  // seconds of the "attack2" swing: the left fist's live time

// A cylinder or capsule from `from` along `direction` (unit), `length` long.
GameObject* AddLimb(GameObject& parent, const char* name, P shape, Vector3 from, Vector3 direction, float length,
                    float thickness, Color color) {
  GameObject* o = AddPart(parent, name, shape, from + direction * (length * 0.5f), {thickness, length, thickness}, color);
  o->transform->localRotation = Quat::LookRotation(direction) * Quat::Euler(90, 0, 0);
  return o;
}

void SetLayerDeep(GameObject& o, int layer) {
  o.layer = layer;
  for (int i = 0; i < o.transform->childCount(); ++i) SetLayerDeep(*o.transform->GetChild(i)->gameObject, layer);
}

Color Glow(Color c, float amount) { return Color{c.r * amount, c.g * amount, c.b * amount, 1}; }

// The trim sits on the glove's top and back, which face the play camera; `side`
// mirrors it so both fists match.
void AddTrim(GameObject& glove, const HandLook& look, float side) {
  const Color c = look.trimColor;
  switch (look.trim) {
    case HandTrim::None: break;
    case HandTrim::Spikes:
      for (float x : {-0.34f, 0.0f, 0.34f})
        AddPart(glove, "spike", P::Cone, {x, 0.42f, 0.12f}, {0.26f, 0.5f, 0.26f}, c, {-25, 0, -x * 40});
      AddPart(glove, "spikeBack", P::Cone, {side * 0.2f, 0.2f, -0.55f}, {0.22f, 0.4f, 0.22f}, c, {-110, 0, 0});
      break;
    case HandTrim::Flames:
      for (float x : {-0.32f, 0.0f, 0.32f}) {
        const float h = x == 0 ? 1.0f : 0.75f;
        AddGlowPart(glove, "flame", P::Cone, {x, 0.38f, -0.05f}, {0.42f, h, 0.42f}, Palette::orange,
                    Glow(Palette::orange, 0.8f));
        AddGlowPart(glove, "flameCore", P::Cone, {x, 0.4f, -0.05f}, {0.24f, h * 0.7f, 0.24f}, c, Glow(c, 0.9f));
      }
      break;
    case HandTrim::Studs:
      for (float x : {-0.36f, -0.12f, 0.12f, 0.36f})
        AddPart(glove, "stud", P::Sphere, {x, 0.45f, -0.05f}, {0.2f, 0.2f, 0.2f}, c);
      for (float x : {-0.24f, 0.0f, 0.24f})
        AddPart(glove, "stud", P::Sphere, {x, 0.3f, -0.42f}, {0.18f, 0.18f, 0.18f}, c);
      break;
    case HandTrim::Wraps:
      for (float z : {-0.3f, 0.05f, 0.4f})
        AddPart(glove, "wrap", P::Cylinder, {0, 0.02f, z}, {1.32f, 0.14f, 1.12f}, c, {90, 0, 0});
      break;
    case HandTrim::Crystals:
      AddGlowPart(glove, "crystal", P::Cone, {0, 0.4f, 0}, {0.34f, 0.95f, 0.34f}, c, Glow(c, 0.5f));
      for (float x : {-0.35f, 0.35f})
        AddGlowPart(glove, "crystal", P::Cone, {x, 0.35f, 0.05f}, {0.26f, 0.65f, 0.26f}, c, Glow(c, 0.5f));
      break;
    case HandTrim::Bolts:
      // A zigzag of three bars across the back of the hand.
      AddGlowPart(glove, "bolt", P::Cube, {-0.2f, 0.5f, -0.1f}, {0.5f, 0.1f, 0.14f}, c, Glow(c, 0.7f));
      AddGlowPart(glove, "bolt", P::Cube, {0.0f, 0.47f, -0.28f}, {0.14f, 0.1f, 0.42f}, c, Glow(c, 0.7f));
      AddGlowPart(glove, "bolt", P::Cube, {0.2f, 0.44f, -0.46f}, {0.5f, 0.1f, 0.14f}, c, Glow(c, 0.7f));
      break;
    case HandTrim::Dots:
      for (Vector3 d : {Vector3{-0.3f, 0.4f, 0.1f}, Vector3{0.28f, 0.42f, -0.1f}, Vector3{0.0f, 0.5f, -0.3f},
                        Vector3{-0.45f, 0.1f, -0.45f}, Vector3{0.45f, 0.15f, -0.4f}})
        AddPart(glove, "dot", P::Sphere, d, {0.28f, 0.18f, 0.28f}, c);
      break;
    case HandTrim::Rivets:
      AddPart(glove, "plate", P::Cube, {0, 0.46f, -0.1f}, {0.8f, 0.12f, 0.7f}, Palette::steel);
      for (float x : {-0.3f, 0.3f})
        for (float z : {-0.38f, 0.18f}) AddPart(glove, "rivet", P::Sphere, {x, 0.53f, z}, {0.12f, 0.12f, 0.12f}, look.dark);
      AddGlowPart(glove, "lamp", P::Sphere, {0, 0.55f, -0.1f}, {0.22f, 0.16f, 0.22f}, c, Glow(c, 0.9f));
      break;
    case HandTrim::Claws:
      for (float x : {-0.32f, 0.0f, 0.32f})
        AddPart(glove, "claw", P::Cone, {x, 0.25f, 0.5f}, {0.2f, 0.7f, 0.2f}, c, {60, 0, 0});
      AddPart(glove, "scale", P::Sphere, {0, 0.48f, -0.15f}, {0.6f, 0.14f, 0.5f}, look.dark);
      break;
    case HandTrim::Cracks:
      AddGlowPart(glove, "crack", P::Cube, {-0.15f, 0.52f, -0.05f}, {0.55f, 0.06f, 0.09f}, c, Glow(c, 1));
      AddGlowPart(glove, "crack", P::Cube, {0.15f, 0.5f, -0.25f}, {0.09f, 0.06f, 0.5f}, c, Glow(c, 1));
      AddGlowPart(glove, "crack", P::Cube, {side * 0.5f, 0.1f, -0.3f}, {0.06f, 0.5f, 0.09f}, c, Glow(c, 1));
      break;
    case HandTrim::Stars:
      for (Vector3 d : {Vector3{-0.3f, 0.48f, 0.0f}, Vector3{0.25f, 0.5f, -0.2f}, Vector3{-0.05f, 0.42f, -0.45f}})
        AddGlowPart(glove, "star", P::Cube, d, {0.2f, 0.2f, 0.2f}, c, Glow(c, 0.6f))->transform->localRotation =
            Quat::Euler(45, 0, 45);
      break;
    case HandTrim::Brass:
      AddPart(glove, "duster", P::Cylinder, {0, 0.28f, 0.5f}, {0.24f, 1.15f, 0.24f}, c, {0, 0, 90});
      for (float x : {-0.39f, -0.13f, 0.13f, 0.39f})
        AddPart(glove, "ring", P::Sphere, {x, 0.3f, 0.55f}, {0.3f, 0.3f, 0.3f}, c);
      break;
  }
}

// One arm: the root (what the punch moves), a glove around the hit box point with
// a cuff and a sleeve running back toward the screen's corner, the hit box, and the
// animator that swings the glove. `side` is -1 for the left arm, +1 for the right.
void BuildArm(GameObject& hand, const char* name, float side, Vector3 rest, const HandLook& look) {
  Scene& scene = hand.scene();
  GameObject* arm = scene.CreateGameObject(name, hand.transform);
  arm->transform->localPosition = rest;
  const Vector3 fistPoint = Player::fistOffset;

  // The glove pivot carries every visible part, so the swing moves them together
  // while the hit box below stays on the punch's point.
  GameObject* glove = AddMarker(*arm, "glove", fistPoint);
  AddPart(*glove, "fist", P::Sphere, {0, 0, 0}, {1.25f, 1.05f, 1.35f}, look.glove);
  AddPart(*glove, "knuckles", P::Sphere, {0, 0.12f, 0.32f}, {1.05f, 0.7f, 0.75f}, look.glove);
  AddPart(*glove, "thumb", P::Sphere, {-side * 0.5f, -0.15f, 0.15f}, {0.45f, 0.45f, 0.6f}, look.dark);
  const Vector3 back = Vec3::Normalize(Vector3{side * 0.55f, -0.55f, -0.65f});
  AddLimb(*glove, "cuff", P::Cylinder, back * 0.45f, back, 0.55f, 0.95f, look.cuff);
  AddLimb(*glove, "sleeve", P::Capsule, back * 0.95f, back, 3.2f, 0.8f, look.sleeve);
  AddTrim(*glove, look, side);
  // The gloves are the play view's own: a view from outside the player (a death,
  // a win) would show them as two arms floating over the road.
  SetLayerDeep(*glove, Layers::PlayView);

  GameObject* box = scene.CreateGameObject("hitBox", arm->transform);
  box->transform->localPosition = fistPoint;
  box->tag = "NamDam";
  box->layer = Layers::Fist;
  auto* collider = box->AddComponent<BoxCollider>();
  collider->isTrigger = true;
  collider->size = {HandTuning::hitBoxSize, HandTuning::hitBoxSize, HandTuning::hitBoxSize};
  // A punch carries the box several units a physics step: its path is tested, so it
  // cannot jump over a thin hit zone between two steps.
  collider->continuous = true;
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

Template MakeHandTemplate(const std::string& name, const HandLook& look, std::shared_ptr<const HandRest> rest) {
  return Template{name, [look, rest](GameObject& root) {
                    BuildArm(root, "tayTrai", -1, rest->trai, look);
                    BuildArm(root, "tayPhai", 1, rest->phai, look);
                  }};
}

}  // namespace fl
