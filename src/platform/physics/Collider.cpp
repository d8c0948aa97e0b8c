// Colliders: their place in the world, their switches and their world-space boxes.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 d = glm::abs(center - o.center), e = extents + o.extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Collider::~Collider() {
  if (world_) world_->impl_->RemoveCollider(*this);
}

void Collider::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Off takes effect at once (pairs forgotten, out of Bullet); on joins at the next step or ray.
  if (!world_) return;
  if (value) {
    world_->impl_->Touch();
    world_->impl_->WakeCollider(*this);
  } else {
    world_->impl_->ColliderLeft(*this);
  }
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject ? gameObject->GetComponentInParent<Rigidbody>() : nullptr; }

void Collider::OnAttached() {
  world_ = &gameObject->scene().System<PhysicsWorld>();
  world_->impl_->AddCollider(*this);
}

void Collider::OnHierarchyActive(bool active) {
  if (!world_) return;
  if (active) {
    world_->impl_->Touch();
    world_->impl_->WakeCollider(*this);
  } else {
    world_->impl_->ColliderLeft(*this);
  }
}

void Collider::OnBeforeDestroy() {
  if (world_) world_->impl_->RemoveCollider(*this);
}

namespace {
// The world box of a local box (centre, half extents) under the object's transform.
Bounds WorldBox(const Transform& t, Vector3 center, Vector3 half) {
  const glm::mat3 r = glm::mat3_cast(t.rotation());
  const Vector3 h = glm::abs(half * t.lossyScale());
  Bounds b;
  b.center = t.TransformPoint(center);
  for (int axis = 0; axis < 3; ++axis)
    b.extents[axis] = std::fabs(r[0][axis]) * h.x + std::fabs(r[1][axis]) * h.y + std::fabs(r[2][axis]) * h.z;
  return b;
}
}  // namespace

Bounds BoxCollider::bounds() const { return WorldBox(*transform, center, size * 0.5f); }

Bounds SphereCollider::bounds() const {
  const Vector3 s = transform->lossyScale();
  const float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return Bounds{transform->TransformPoint(center), Vector3(r)};
}

}  // namespace fl
