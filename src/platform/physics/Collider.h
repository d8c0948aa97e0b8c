// Colliders: the shapes objects touch, trigger and are hit by rays with. Each one is
// its own Bullet object at its object's world position, rotation and scale, on its
// object's layer; a Rigidbody on the same object moves it (see Rigidbody.h).
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size on each axis

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(Vector3 p) const;
  bool Intersects(const Bounds& other) const;
};

class Collider : public Component {
 public:
  // A trigger overlaps without pushing: it reports OnTriggerEnter and is hit by rays.
  bool isTrigger = false;
  // Continuous: the path the collider moved along since the last step is tested
  // too, so a fast, small trigger cannot jump over a thin one between two steps;
  // what it passed through is entered as if they had overlapped. For a collider
  // that follows its transform (no Rigidbody of its own moves it).
  bool continuous = false;

  ~Collider() override;

  // A disabled collider is out of the world: it overlaps nothing and rays pass it.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // The Rigidbody that moves this collider: on its object or a parent's.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the shape, from the transform as it is now.
  virtual Bounds bounds() const = 0;

 protected:
  void OnAttached() override;
  void OnHierarchyActive(bool active) override;
  void OnBeforeDestroy() override;

 private:
  friend class PhysicsWorld;
  bool enabled_ = true;
  PhysicsWorld* world_ = nullptr;
  ColliderProxy* proxy_ = nullptr;  // the world's Bullet side of this collider
  uint64_t id_ = 0;                 // creation order, stable for pair bookkeeping
};

class BoxCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};  // local units, scaled with the object
  Vector3 size{1, 1, 1};    // local units, scaled with the object

  Bounds bounds() const override;
};

class SphereCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};  // local units, scaled with the object
  float radius = 0.5f;      // local units, scaled by the largest axis of the object's scale

  Bounds bounds() const override;
};

}  // namespace fl
