// Colliders, bodies and animators of the level's templates (see LevelBodies.h).
#include "content/level/LevelBodies.h"

#include <cmath>

#include "content/Layers.h"
#include "game/enemies/Enemy.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace fl {

namespace {
constexpr float figureHeight = 1.32f;  // figure units, feet to the top of the head
constexpr float figureWidth = 0.9f;    // across the arms
constexpr float figureDepth = 0.55f;
constexpr float idleSeconds = 1.2f;    // a slow breathing bob: alive, not busy
constexpr float attackSeconds = 0.5f;  // a quick lunge, back to idle
}  // namespace

void AddFigureBody(GameObject& root, Enemy& enemy, const Figure& figure, float modelScale) {
  auto* box = root.AddComponent<BoxCollider>();
  box->center = Vector3(0, figureHeight * modelScale / 2, 0);
  box->size = Vector3(figureWidth, figureHeight, figureDepth) * modelScale;
  enemy.mainCol = box;
  root.layer = Layers::EnemyBody;  // met by the player's body and punched projectiles
  auto* body = root.AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;

  auto* animator = root.AddComponent<Animator>();
  Transform* model = figure.body->transform;
  const float bob = 0.02f * modelScale;  // a fiftieth of a figure unit, in object units
  animator->AddState({"idle", idleSeconds, true, "", [model, bob](Animator&, float t) {
                        model->localPosition.y = bob * std::sin(t / idleSeconds * 2 * Mathf::PI);
                        model->localRotation = Quat::identity;
                      }});
  animator->AddState({"attack", attackSeconds, false, "idle", [model](Animator&, float t) {
                        const float lean = 25 * std::sin(t / attackSeconds * Mathf::PI);
                        model->localRotation = Quat::Euler(lean, 0, 0);
                      }});
  enemy.GatherParts();
}

BoxCollider* AddTriggerBox(GameObject& object, const char* tag, Vector3 center, Vector3 size) {
  BoxCollider* box = AddSolidBox(object, tag, center, size);
  box->isTrigger = true;
  return box;
}

BoxCollider* AddSolidBox(GameObject& object, const char* tag, Vector3 center, Vector3 size) {
  object.tag = tag;
  object.layer = Layers::ForTag(tag);  // the collision matrix decides what it meets
  auto* box = object.AddComponent<BoxCollider>();
  box->center = center;
  box->size = size;
  return box;
}

}  // namespace fl
