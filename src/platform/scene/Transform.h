// Position, rotation and scale of a GameObject relative to its parent, and its place
// in the hierarchy (an ordered list of children). World values are derived on demand
// and kept: a read checks the chain's local values against the ones they were derived
// from and derives again only where something changed, so a read of a still object is
// a few compares and a copy. Game code writes the local fields directly; that is why
// the check compares values instead of relying on setters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class Transform : public Component {
 public:
  Vector3 localPosition{0, 0, 0};
  Quaternion localRotation{1, 0, 0, 0};
  Vector3 localScale{1, 1, 1};

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null when out of range
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* root();
  // A descendant by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;  // self counts

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation); }
  void SetLocalEulerAngles(Vector3 degrees) {
    Wrote();
    localRotation = Quat::Euler(degrees);
  }
  // The product of the scales up the chain (exact when no rotated parent shears).
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion r);

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }

  // Changes whenever the world placement may have: equal stamps mean equal world
  // values, bit for bit (never 0).
  uint64_t worldStamp() const { return World().stamp; }
  // The same for the world scale alone.
  uint64_t scaleStamp() const { return ScaleWorld().scaleStamp; }

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quat::Inverse(rotation()) * world; }

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulerDegrees) {
    Wrote();
    localRotation = localRotation * Quat::Euler(eulerDegrees);
  }
  void LookAt(Vector3 worldTarget, Vector3 up = Vec3::up);

  // While one lives, nothing writes a transform's local fields directly (engine
  // passes that only read, such as pushing the scene to physics): a chain found
  // current once is not checked again on later reads. A setter called meanwhile
  // makes the next reads check again. An inner pass is part of the outer one.
  class ReadPass {
   public:
    ReadPass();
    ~ReadPass();
    ReadPass(const ReadPass&) = delete;
    ReadPass& operator=(const ReadPass&) = delete;
  };

 private:
  friend class GameObject;
  friend class Scene;
  // World values as last derived, and what they were derived from. The values are
  // exactly those the step-by-step derivation up the chain gives, bit for bit.
  // Scale, rotation and position are kept apart: world scale depends on the chain's
  // local scales only, world rotation on its local rotations only, and the
  // position on the parent's whole placement and the local position, so turning a
  // bone leaves its own position and every scale under it as they were.
  struct WorldCache {
    // World scale: the product of the local scales up the chain.
    Vector3 scaleFrom{1, 1, 1};
    const Transform* scaleParent = nullptr;
    uint64_t scaleParentStamp = 0;
    uint64_t scaleStamp = 0;  // 0: never derived
    uint64_t scaleChecked = 0;
    Vector3 scale{1, 1, 1};
    // World rotation: the normalised product of the local rotations up the chain.
    Quaternion rotationFrom{1, 0, 0, 0};
    const Transform* rotationParent = nullptr;
    uint64_t rotationParentStamp = 0;
    uint64_t rotationStamp = 0;
    uint64_t rotationChecked = 0;
    Quaternion rotation{1, 0, 0, 0};
    // The whole placement: the parent's whole placement, the local position and the
    // two parts above.
    Vector3 fromPosition{0, 0, 0};
    const Transform* fromParent = nullptr;
    uint64_t fromParentStamp = 0;
    uint64_t fromScaleStamp = 0;
    uint64_t fromRotationStamp = 0;
    uint64_t stamp = 0;  // 0: never derived; else unique in the program, new on every change
    uint64_t checkedPass = 0;  // the read pass that last found these values current
    // World position, derived on first read; it depends on the parent's whole
    // placement and the local position only.
    Vector3 positionFrom{0, 0, 0};
    const Transform* positionParent = nullptr;
    uint64_t positionParentStamp = 0;
    bool hasPosition = false;
    Vector3 position{0, 0, 0};
    bool hasMatrix = false;
    Matrix4 matrix{1.0f};       // local to world, derived on first read after a change
  };
  mutable WorldCache world_;
  const WorldCache& World() const;          // every part current
  const WorldCache& ScaleWorld() const;     // the scale current
  const WorldCache& RotationWorld() const;  // the rotation current
  void DeriveScale(WorldCache& w, const WorldCache* up) const;     // from the parent's current scale
  void DeriveRotation(WorldCache& w, const WorldCache* up) const;  // from the parent's current rotation
  static void Wrote();  // a setter changes local values: an open read pass checks again
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  void DetachFromParent();
};

}  // namespace fl
