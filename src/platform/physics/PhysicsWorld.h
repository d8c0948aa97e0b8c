// The scene's physics: a Bullet world holding every enabled collider of an active
// object, stepped once per fixed step by the frame loop's physics hook. A step
// pushes moved transforms to Bullet, runs one Bullet step, writes dynamic bodies
// back into their transforms and then reports trigger enters.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Time.h"  // Time::fixedDeltaTime, the length of a step
#include "platform/scene/Scene.h"

namespace fl {

class Collider;
class Rigidbody;
class Joint;
class HingeJoint;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;    // the nearest collider the ray met
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
  Transform* transform = nullptr;  // the collider's object's transform
  Vector3 point{0, 0, 0};          // world space
  Vector3 normal{0, 0, 0};         // unit, world space, facing the ray
  float distance = 0;              // units from the ray's origin

  GameObject* gameObject() const;
};

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr int layerCount = 32;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One step of `dt` seconds (one Bullet step, no substeps), then trigger enters.
  void Step(float dt);
  // Pushes transforms, scales, layers and switches to Bullet now. Step does it
  // first; the first ray of a frame (or after a step) does it too.
  void SyncTransforms();

  // The nearest enabled collider of an active object on a layer in `layerMask`
  // (`1 << layer` bits) within `maxDistance` along `direction`; triggers count.
  // Rays see colliders where they were at the last step or at the frame's first
  // ray, whichever is later: code that moves colliders and casts again in the
  // same frame calls SyncTransforms in between. Switching colliders on or off is
  // seen at once.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit);

  // The layer collision matrix (scene data, symmetric; every pair collides at first).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // The `1 << layer` bits of the layers `layer` collides with.
  int CollisionMask(int layer) const;

  Vector3 gravity() const;
  void SetGravity(Vector3 value);  // units per second squared

  // Bullet objects in the world now (colliders and bodies), for checks and tools.
  // Those of inactive objects and switched-off colliders stay in it, parked: out of
  // the broadphase and never stepped, so a pooled figure handed out again adds
  // nothing. liveObjectCount leaves the parked ones out.
  int objectCount() const;
  int liveObjectCount() const;
  // A step looks only at colliders, bodies and joints of active objects (and what
  // went inactive since the last step). Off, it looks at every one, as a check that
  // the results are the same.
  void SetSkipInactive(bool skip);

  void OnObjectDestroyed(GameObject& object) override;
  // The whole scene goes: every Bullet object leaves at once, and the components
  // that are freed next find no world to leave.
  void OnClearing() override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  friend class HingeJoint;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fl
