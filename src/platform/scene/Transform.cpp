// Transform hierarchy and world-space derivation.
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  parent_ = nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  bool wasActive = gameObject->activeInHierarchy();
  DetachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    localScale = Vector3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
  }
  // A new parent may switch the subtree on or off.
  bool parentActive = !parent_ || parent_->gameObject->activeInHierarchy();
  bool nowActive = gameObject->activeSelf() && parentActive;
  if (nowActive != wasActive) gameObject->scene().Activate(*gameObject, nowActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject->name != head) continue;
    if (slash == std::string::npos) return c;
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent_ ? Quat::Normalize(parent_->rotation() * localRotation) : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  localRotation = parent_ ? Quat::Normalize(Quat::Inverse(parent_->rotation()) * world) : world;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
  SetPosition(p);
  SetRotation(r);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = TRS(localPosition, localRotation, localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation * (localScale * local) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Quat::Inverse(localRotation) * (p - localPosition);
  return Vector3(localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0,
                 localScale.z != 0 ? p.z / localScale.z : 0);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  Vector3 d = worldTarget - position();
  if (glm::length(d) > 1e-6f) SetRotation(Quat::LookRotation(d, up));
}

}  // namespace fl
