// The boss figure (see BossFigure.h): the enemy figure scaled up, and the poses of
// a heavy opponent: a slow breath, a stomp, an overhead smash, roars and flinches.
#include "content/bosses/BossFigure.h"

#include <cmath>

#include "content/Layers.h"
#include "game/bosses/Boss.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/HitFlash.h"
#include "platform/render/MeshRenderer.h"

namespace fl::BossFigureBuilder {

namespace {

// Bones one and a half times an enemy's mass: the collapse's kick of up to 900 N s
// knocks a boss back a few units and folds it over its legs, head near the ground,
// instead of throwing it across the street (heavier, it only nods).
constexpr float massFactor = 1.5f;
constexpr float shadowRadius = 3.6f;   // world units: about the boss's width
constexpr float figureHeight = 1.56f;  // figure units, feet to the top of the head
constexpr float idleSeconds = 1.6f;    // a slow, heavy breath
constexpr float moveSeconds = 0.8f;    // a stomp every 0.4 s
constexpr float attackSeconds = 1.0f;  // the smash lands at 60 %
constexpr float rageSeconds = 1.2f;
constexpr float hitSeconds = 0.5f;

struct Pose {
  Vector3 spine{0, 0, 0}, head{0, 0, 0}, armL{0, 0, 0}, armR{0, 0, 0}, legL{0, 0, 0}, legR{0, 0, 0};
  float bob = 0;   // figure units the hips rise
  float crouch = 0;  // figure units the hips sink
};

struct Rig {
  Transform *hips, *spine, *head, *armL, *armR, *legL, *legR;
  Vector3 hips0, spine0, head0, armL0, armR0, legL0, legR0;  // rest positions as built
  Transform* sway;
  float swayDegrees;
  Transform* spin;

  // Writes the whole pose, rest positions included, so a boss that lay as a
  // ragdoll stands exactly as built when it is taken out again.
  void Apply(const Pose& p, float t) const {
    hips->localPosition = hips0 + Vector3(0, p.bob - p.crouch, 0);
    hips->localRotation = Quat::identity;
    spine->localPosition = spine0;
    spine->localRotation = Quat::Euler(p.spine);
    head->localPosition = head0;
    head->localRotation = Quat::Euler(p.head);
    armL->localPosition = armL0;
    armL->localRotation = Quat::Euler(p.armL);
    armR->localPosition = armR0;
    armR->localRotation = Quat::Euler(p.armR);
    legL->localPosition = legL0;
    legL->localRotation = Quat::Euler(p.legL);
    legR->localPosition = legR0;
    legR->localRotation = Quat::Euler(p.legR);
    if (sway) sway->localRotation = Quat::Euler(0, swayDegrees * std::sin(t * 2.1f), 0);
    if (spin) spin->localRotation = Quat::Euler(0, t * 40, 0);
  }
};

float Smooth(float x) {
  x = Mathf::Clamp01(x);
  return x * x * (3 - 2 * x);
}

// Up over 0..a, held, down over b..1 of a state's progress.
float Envelope(float p, float a, float b) { return Smooth(p / a) * (1 - Smooth((p - b) / (1 - b))); }

Pose Idle(const Build& b, float t) {
  const float s = std::sin(t / idleSeconds * 2 * Mathf::PI);
  Pose p;
  p.spine = {b.hunch + 3 * s, 0, 0};
  p.head = {-b.hunch * 0.6f - 2 * s, 0, 0};  // looks at the player over the hunch
  p.armL = {-6, 0, -b.armsOut - 3 * s};
  p.armR = {-6, 0, b.armsOut + 3 * s};
  p.bob = 0.012f * s;
  return p;
}

Pose Move(const Build& b, float t) {
  const float s = std::sin(t / moveSeconds * 2 * Mathf::PI);
  Pose p = Idle(b, 0);
  p.legL = {30 * s, 0, 0};
  p.legR = {-30 * s, 0, 0};
  p.armL = {-25 * s, 0, -b.armsOut};
  p.armR = {25 * s, 0, b.armsOut};
  p.spine = {b.hunch + 8, 6 * s, 0};  // a rolling, heavy gait
  p.bob = 0.04f * std::abs(s);
  return p;
}

// Both fists raised over the head, then brought down on the ground in front.
Pose Attack(const Build& b, float p) {
  Pose out = Idle(b, 0);
  const float up = Smooth(p / 0.5f);
  const float down = Smooth((p - 0.5f) / 0.12f);
  const float back = Smooth((p - 0.8f) / 0.2f);
  const float arm = Mathf::Lerp(-175 * up, -70, down) * (1 - back);
  out.armL = {arm, 0, -12};
  out.armR = {arm, 0, 12};
  out.spine = {b.hunch + Mathf::Lerp(-15 * up, 35, down) * (1 - back), 0, 0};
  out.crouch = 0.08f * down * (1 - back);
  return out;
}

// Arms flung wide and up, head thrown back: a roar.
Pose Rage(const Build& b, float p) {
  Pose out = Idle(b, 0);
  const float e = Envelope(p, 0.25f, 0.75f);
  const float shake = std::sin(p * 60) * 4 * e;
  out.armL = {-20 * e, 0, -Mathf::Lerp(b.armsOut, 130, e) - shake};
  out.armR = {-20 * e, 0, Mathf::Lerp(b.armsOut, 130, e) + shake};
  out.spine = {b.hunch * (1 - e) - 15 * e, 0, 0};
  out.head = {-35 * e, 0, 0};
  return out;
}

// Fists pounding the chest in turn.
Pose Rage1(const Build& b, float p) {
  Pose out = Idle(b, 0);
  const float e = Envelope(p, 0.15f, 0.8f);
  const float beat = std::sin(p * 4 * 2 * Mathf::PI);
  out.armL = {-95 * e - 20 * e * std::max(0.0f, beat), 40 * e, -10};
  out.armR = {-95 * e - 20 * e * std::max(0.0f, -beat), -40 * e, 10};
  out.spine = {(b.hunch - 10) * e + b.hunch * (1 - e), 0, 0};
  out.head = {-20 * e, 0, 0};
  out.bob = 0.02f * e * std::abs(beat);
  return out;
}

// A deep crouch, then up with both arms thrown high.
Pose Rage2(const Build& b, float p) {
  Pose out = Idle(b, 0);
  const float low = Envelope(p, 0.3f, 0.45f);
  const float high = Envelope((p - 0.4f) / 0.6f, 0.3f, 0.7f);
  out.crouch = 0.12f * low;
  out.spine = {b.hunch + 30 * low - 20 * high, 0, 0};
  out.legL = {-40 * low, 0, 0};
  out.legR = {-40 * low, 0, 0};
  out.armL = {-165 * high, 0, -b.armsOut - 20 * high};
  out.armR = {-165 * high, 0, b.armsOut + 20 * high};
  out.head = {-30 * high, 0, 0};
  return out;
}

// Knocked back, twisting to one side.
Pose Hit(const Build& b, float p, float side) {
  Pose out = Idle(b, 0);
  const float e = Envelope(p, 0.15f, 0.4f);
  out.spine = {b.hunch - 25 * e, 20 * side * e, 0};
  out.head = {-25 * e, 15 * side * e, 0};
  out.armL = {-40 * e, 0, -b.armsOut - 30 * e};
  out.armR = {-40 * e, 0, b.armsOut + 30 * e};
  return out;
}

void ScaleBone(GameObject* bone, Vector3 scale) {
  if (bone) bone->transform->localScale = scale;
}

}  // namespace

EnemyFigure Body(GameObject& root, const EnemyLook& look, const Build& b) {
  EnemyFigure f = EnemyFigureBuilder::Build(root, look);
  f.body->transform->localScale = Vector3(modelScale);
  for (Rigidbody* bone : f.body->GetComponentsInChildren<Rigidbody>(true)) bone->mass *= massFactor;
  if (auto* shadow = f.hips->GetComponent<BlobShadow>()) {
    shadow->radius = shadowRadius;
    shadow->fadeHeight = 14;
  }
  // A broad chest carries the shoulders and the neck with it; the head and arms
  // keep their own scale.
  if (Transform* torso = f.spine->transform->Find("torso")) {
    torso->localScale = torso->localScale * b.spineScale;
    torso->localPosition = torso->localPosition * b.spineScale;
  }
  if (Transform* zone = f.spine->transform->Find("than")) {
    zone->localScale = b.spineScale;
    zone->localPosition = zone->localPosition * b.spineScale;
  }
  for (GameObject* arm : {f.armLeft, f.armRight}) arm->transform->localPosition *= Vector3(b.spineScale.x, b.spineScale.y, 1);
  f.head->transform->localPosition *= Vector3(1, b.spineScale.y, 1);
  ScaleBone(f.armLeft, b.armScale);
  ScaleBone(f.armRight, b.armScale);
  ScaleBone(f.head, b.headScale);
  ScaleBone(f.legLeft, b.legScale);
  ScaleBone(f.legRight, b.legScale);
  f.hips->transform->localPosition *= Vector3(1, b.legScale.y, 1);  // the feet stay on the ground
  return f;
}

void Finish(GameObject& root, Boss& boss, const EnemyFigure& f, const Build& b) {
  root.tag = "Enemy";
  root.layer = Layers::EnemyBody;
  // Narrower and shallower than the model: the approach stops 15 in front of the
  // player and this body must not reach the player's own.
  auto* box = root.AddComponent<BoxCollider>();
  box->center = Vector3(0, figureHeight * modelScale / 2, 0);
  box->size = Vector3(0.9f * b.spineScale.x, figureHeight, 0.6f) * modelScale;
  boss.mainCol = box;
  auto* rb = root.AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;

  const Rig rig{f.hips->transform,  f.spine->transform, f.head->transform,  f.armLeft->transform,
                f.armRight->transform, f.legLeft->transform, f.legRight->transform,
                f.hips->transform->localPosition, f.spine->transform->localPosition,
                f.head->transform->localPosition, f.armLeft->transform->localPosition,
                f.armRight->transform->localPosition, f.legLeft->transform->localPosition,
                f.legRight->transform->localPosition, b.sway, b.swayDegrees, b.spin};
  auto* animator = root.AddComponent<Animator>();
  auto loop = [&](const char* name, float seconds, Pose (*pose)(const Build&, float)) {
    animator->AddState({name, seconds, true, "", [rig, b, pose](Animator&, float t) { rig.Apply(pose(b, t), t); }});
  };
  auto once = [&](const char* name, float seconds, std::function<Pose(const Build&, float)> pose) {
    animator->AddState({name, seconds, false, "idle", [rig, b, pose, seconds](Animator& a, float t) {
                          rig.Apply(pose(b, t / seconds), a.stateTime());
                        }});
  };
  loop("idle", idleSeconds, Idle);
  loop("move", moveSeconds, Move);
  once("attack", attackSeconds, Attack);
  once("rage", rageSeconds, Rage);
  once("rage1", rageSeconds, Rage1);
  once("rage2", rageSeconds, Rage2);
  once("hit1", hitSeconds, [](const Build& bb, float p) { return Hit(bb, p, 1); });
  once("hit2", hitSeconds, [](const Build& bb, float p) { return Hit(bb, p, -1); });
  animator->Play("idle");

  // Muzzles: the two fists, the chest and the mouth.
  boss.listBullet = {AddMarker(*f.handLeft, "muzzleL", {0, -0.05f, 0.1f})->transform,
                     AddMarker(*f.handRight, "muzzleR", {0, -0.05f, 0.1f})->transform,
                     AddMarker(*f.spine, "muzzleChest", {0, 0.25f, 0.35f})->transform,
                     AddMarker(*f.head, "muzzleMouth", {0, 0.15f, 0.4f})->transform};
  // Minion points on the ground in front (+z is the model's front, toward the player).
  for (const Vector3& p : {Vector3(0.1f, 0, 0.12f), Vector3(-0.1f, 0, 0.12f), Vector3(0.2f, 0, 0.07f),
                           Vector3(-0.2f, 0, 0.07f)})
    boss.listPosEnemy2.push_back(AddMarker(root, "minionPoint", p)->transform);
  boss.hips = f.hips->transform;
  boss.body = f.body->transform;
  boss.GatherParts();
  boss.anim = boss.animator;
  root.AddComponent<HitFlash>()->Prepare();  // a landed punch shows on the boss
}

}  // namespace fl::BossFigureBuilder
