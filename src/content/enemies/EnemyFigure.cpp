// The jointed enemy figure (see EnemyFigure.h).
#include "content/enemies/EnemyFigure.h"

#include <cmath>
#include <string>

#include "content/Layers.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HitEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/HitFlash.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NearCameraCull.h"
#include "platform/scene/Scene.h"

namespace fl::EnemyFigureBuilder {

namespace {

using P = PrimitiveType;

// Bone pivots (figure units, in the parent bone's space) and masses (kg). The
// masses make the death kick of up to 1500 N s lift a body a few units, not a street.
const Vector3 hipsPivot{0, 0.42f, 0};
const Vector3 spinePivot{0, 0.1f, 0};
const Vector3 headPivot{0, 0.46f, 0};
const Vector3 shoulder{0.36f, 0.38f, 0};
const Vector3 hipJoint{0.13f, 0, 0};
constexpr float hipsMass = 50, spineMass = 25, headMass = 10, armMass = 6, legMass = 8;
constexpr float boneAngularDrag = 0.8f;  // limbs settle instead of spinning
constexpr float shadowRadius = 1.4f;     // world units: about the figure's width once scaled
constexpr float idleSeconds = 1.2f;      // a slow breath: alive, not busy
constexpr float moveSeconds = 0.5f;      // two strides a second

GameObject* Bone(GameObject& parent, const char* name, Vector3 pivot, float mass, Vector3 center, Vector3 size) {
  GameObject* b = parent.scene().CreateGameObject(name, parent.transform);
  b->transform->localPosition = pivot;
  b->layer = Layers::RagdollBone;
  auto* box = b->AddComponent<BoxCollider>();
  box->center = center;
  box->size = size;
  auto* rb = b->AddComponent<Rigidbody>();
  rb->mass = mass;
  rb->isKinematic = true;  // the animator drives it until the ragdoll takes over
  rb->angularDrag = boneAngularDrag;
  return b;
}

void Cone(GameObject& bone, GameObject& parent, Vector3 axis, float swing, float twist) {
  auto* j = bone.AddComponent<ConeTwistJoint>();
  j->connectedBody = parent.GetComponent<Rigidbody>();
  j->axis = axis;
  j->swingSpan1 = j->swingSpan2 = swing;
  j->twistSpan = twist;
}

void Zone(GameObject& bone, const char* name, HitEnemy::BodyPart part, Vector3 at, Collider* (*shape)(GameObject&)) {
  GameObject* z = bone.scene().CreateGameObject(name, bone.transform);
  z->transform->localPosition = at;
  z->layer = Layers::Hittable;
  shape(*z)->isTrigger = true;
  z->AddComponent<HitEnemy>()->body = part;
}

// The pose of every bone, as Euler degrees on top of the rest pose.
struct Pose {
  Vector3 spine{0, 0, 0}, head{0, 0, 0}, armL{0, 0, 0}, armR{0, 0, 0}, legL{0, 0, 0}, legR{0, 0, 0};
  float bob = 0;   // figure units the hips rise
  float step = 0;  // figure units the hips move forward
};

struct Rig {
  Transform *hips, *spine, *head, *armL, *armR, *legL, *legR;
  // Writes the whole pose, rest positions included, so a figure that lay as a
  // ragdoll stands exactly as built when it is taken out again.
  void Apply(const Pose& p) const {
    hips->localPosition = hipsPivot + Vector3(0, p.bob, p.step);
    hips->localRotation = Quat::identity;
    spine->localPosition = spinePivot;
    spine->localRotation = Quat::Euler(p.spine);
    head->localPosition = headPivot;
    head->localRotation = Quat::Euler(p.head);
    armL->localPosition = Vector3(-shoulder.x, shoulder.y, shoulder.z);
    armL->localRotation = Quat::Euler(p.armL);
    armR->localPosition = shoulder;
    armR->localRotation = Quat::Euler(p.armR);
    legL->localPosition = Vector3(-hipJoint.x, hipJoint.y, hipJoint.z);
    legL->localRotation = Quat::Euler(p.legL);
    legR->localPosition = hipJoint;
    legR->localRotation = Quat::Euler(p.legR);
  }
};

float Ease01(float x) {
  x = Mathf::Clamp01(x);
  return x * x * (3 - 2 * x);
}

Pose Idle(float t) {
  const float s = std::sin(t / idleSeconds * 2 * Mathf::PI);
  Pose p;
  p.spine = {2 * s, 0, 0};
  p.head = {-1.5f * s, 0, 0};
  p.armL = {0, 0, -8 - 2 * s};  // arms a little out from the sides
  p.armR = {0, 0, 8 + 2 * s};
  p.bob = 0.008f * s;
  return p;
}

// `p` runs 0..1 over the state. Arm angles: negative x raises an arm forward.
Pose Attack(AttackPose style, float p) {
  Pose out = Idle(0);
  const float up = Ease01(p / 0.6f);          // the wind-up
  const float go = Ease01((p - 0.6f) / 0.2f); // the release
  const float back = Ease01((p - 0.85f) / 0.15f);
  switch (style) {
    case AttackPose::Aim:
      out.armR = {-88 * up * (1 - back) + 12 * go * (1 - back), 0, 4};
      out.spine = {0, 10 * up * (1 - back), 0};
      out.head = {0, 6 * up * (1 - back), 0};
      break;
    case AttackPose::Overhead:
      out.armL = {Mathf::Lerp(-170 * up, -60, go) * (1 - back), 0, -10};
      out.armR = {Mathf::Lerp(-170 * up, -60, go) * (1 - back), 0, 10};
      out.spine = {Mathf::Lerp(-12 * up, 18, go) * (1 - back), 0, 0};
      break;
    case AttackPose::Sling:
      out.armR = {Mathf::Lerp(-160 * up, -50, go) * (1 - back), 0, 12};
      out.spine = {Mathf::Lerp(-8 * up, 14, go) * (1 - back), Mathf::Lerp(-20 * up, 15, go) * (1 - back), 0};
      break;
    case AttackPose::Haymaker:
      out.armR = {-80 * up * (1 - back), 0, Mathf::Lerp(70 * up, 10, go) * (1 - back)};
      out.armL = {-60 * up * (1 - back), 0, -20};
      out.spine = {10 * go * (1 - back), Mathf::Lerp(-35 * up, 30, go) * (1 - back), 0};
      out.legL = {-25 * up * (1 - back), 0, 0};
      out.step = 0.08f * up * (1 - back);
      break;
  }
  return out;
}

Pose Move(float t) {
  const float s = std::sin(t / moveSeconds * 2 * Mathf::PI);
  Pose p;
  p.legL = {35 * s, 0, 0};
  p.legR = {-35 * s, 0, 0};
  p.armL = {-30 * s, 0, -10};
  p.armR = {30 * s, 0, 10};
  p.spine = {10, 0, 0};  // leaning into the run
  p.bob = 0.025f * std::abs(s);
  return p;
}

}  // namespace

EnemyFigure Build(GameObject& root, const EnemyLook& c) {
  EnemyFigure f;
  Scene& scene = root.scene();
  f.body = scene.CreateGameObject("body", root.transform);
  f.body->transform->localScale = Vector3(modelScale);

  f.hips = Bone(*f.body, "hips", hipsPivot, hipsMass, {0, 0.02f, 0}, {0.5f, 0.2f, 0.32f});
  AddPart(*f.hips, "pelvis", P::Cube, {0, 0.02f, 0}, {0.5f, 0.2f, 0.32f}, c.pants);
  auto* shadow = f.hips->AddComponent<BlobShadow>();
  shadow->radius = shadowRadius;
  shadow->fadeHeight = 6;

  for (int side : {-1, 1}) {
    GameObject* leg = Bone(*f.hips, side < 0 ? "legL" : "legR", Vector3(side * hipJoint.x, 0, 0), legMass,
                           {0, -0.2f, 0.02f}, {0.18f, 0.42f, 0.22f});
    AddPart(*leg, "thigh", P::Capsule, {0, -0.17f, 0}, {0.18f, 0.36f, 0.2f}, c.pants);
    AddPart(*leg, "shoe", P::Cube, {0, -0.38f, 0.04f}, {0.19f, 0.08f, 0.27f}, Palette::black);
    Cone(*leg, *f.hips, {0, -1, 0}, 40, 15);
    (side < 0 ? f.legLeft : f.legRight) = leg;
  }

  f.spine = Bone(*f.hips, "spine", spinePivot, spineMass, {0, 0.21f, 0}, {0.56f, 0.42f, 0.36f});
  AddPart(*f.spine, "torso", P::Cube, {0, 0.21f, 0}, {0.56f, 0.42f, 0.36f}, c.shirt);
  {
    auto* hinge = f.spine->AddComponent<HingeJoint>();
    hinge->connectedBody = f.hips->GetComponent<Rigidbody>();
    hinge->axis = {1, 0, 0};
    hinge->useLimits = true;
    hinge->minAngle = -20;
    hinge->maxAngle = 35;
  }
  Zone(*f.spine, "than", HitEnemy::BodyPart::than, {0, 0.21f, 0}, [](GameObject& o) -> Collider* {
    auto* b = o.AddComponent<BoxCollider>();
    b->size = {0.6f, 0.44f, 0.4f};
    return b;
  });

  f.head = Bone(*f.spine, "head", headPivot, headMass, {0, 0.28f, 0}, {0.62f, 0.56f, 0.54f});
  AddPart(*f.head, "skull", P::Cube, {0, 0.28f, 0}, {0.62f, 0.56f, 0.54f}, c.skin);
  for (float x : {-0.13f, 0.13f}) {
    AddPart(*f.head, "eyeWhite", P::Sphere, {x, 0.32f, 0.27f}, {0.16f, 0.16f, 0.05f}, Palette::white);
    AddPart(*f.head, "eye", P::Sphere, {x, 0.32f, 0.295f}, {0.08f, 0.09f, 0.03f}, c.eyes);
  }
  Cone(*f.head, *f.spine, {0, 1, 0}, 30, 30);
  Zone(*f.head, "dau", HitEnemy::BodyPart::dau, {0, 0.28f, 0}, [](GameObject& o) -> Collider* {
    auto* s = o.AddComponent<SphereCollider>();
    s->radius = 0.32f;
    return s;
  });

  for (int side : {-1, 1}) {
    GameObject* arm = Bone(*f.spine, side < 0 ? "armL" : "armR", Vector3(side * shoulder.x, shoulder.y, 0), armMass,
                           {0, -0.2f, 0}, {0.15f, 0.44f, 0.15f});
    AddPart(*arm, "sleeve", P::Capsule, {0, -0.16f, 0}, {0.15f, 0.34f, 0.15f}, c.shirt);
    AddPart(*arm, "hand", P::Sphere, {0, -0.38f, 0}, {0.14f, 0.14f, 0.14f}, c.skin);
    Cone(*arm, *f.spine, {0, -1, 0}, 70, 30);
    GameObject* hand = AddMarker(*arm, side < 0 ? "handL" : "handR", {0, -0.4f, 0.03f});
    (side < 0 ? f.armLeft : f.armRight) = arm;
    (side < 0 ? f.handLeft : f.handRight) = hand;
  }
  return f;
}

void Finish(GameObject& root, Enemy& enemy, const EnemyFigure& f, AttackPose attack, float attackSeconds, bool walks) {
  root.tag = "Enemy";
  root.layer = Layers::EnemyBody;
  auto* box = root.AddComponent<BoxCollider>();
  box->center = Vector3(0, height * modelScale / 2, 0);
  box->size = Vector3(0.8f, height, 0.5f) * modelScale;
  enemy.mainCol = box;
  // Kinematic and weightless: the figure stands where it is put, and after a ragdoll
  // fall the root stays where it was (it has no joint to the bones).
  auto* rb = root.AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;

  const Rig rig{f.hips->transform, f.spine->transform, f.head->transform, f.armLeft->transform,
                f.armRight->transform, f.legLeft->transform, f.legRight->transform};
  auto* animator = root.AddComponent<Animator>();
  animator->AddState({"idle", idleSeconds, true, "", [rig](Animator&, float t) { rig.Apply(Idle(t)); }});
  animator->AddState({"attack", attackSeconds, false, "idle", [rig, attack, attackSeconds](Animator&, float t) {
                        rig.Apply(Attack(attack, t / attackSeconds));
                      }});
  if (walks) animator->AddState({"move", moveSeconds, true, "", [rig](Animator&, float t) { rig.Apply(Move(t)); }});
  animator->Play("idle");
  enemy.hips = f.hips->transform;
  enemy.body = f.body->transform;
  enemy.GatherParts();
  root.AddComponent<HitFlash>()->Prepare();  // a landed punch shows on the figure
  root.AddComponent<NearCameraCull>();  // the camera runs through bodies on its line
}

}  // namespace fl::EnemyFigureBuilder
