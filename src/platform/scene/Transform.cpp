// Transform hierarchy and world-space derivation.
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Erase-remove keeps the remaining siblings in order. The hierarchy version is left to the
// callers: SetParent and Scene::Free raise it themselves.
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

// With worldPositionStays false the local values are kept as they are, so the object moves along
// with its new parent. The new child goes last among its siblings.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // World values must be read while the old parent is still linked; after the detach they would
  // come from another chain.
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  bool wasActive = gameObject->activeInHierarchy();
  Wrote();
  DetachFromParent();
  ++gameObject->scene().hierarchyVersion_;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // Divides the parent's scale out per axis: a world scale of 6 under a parent scale of 2 gives
    // a local 3. An axis where the parent is 0 takes the world value, avoiding a division by zero.
    localScale = Vector3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    Wrote();
  }
  // A new parent may switch the subtree on or off.
  bool parentActive = !parent_ || parent_->gameObject->activeInHierarchy();
  bool nowActive = gameObject->activeSelf() && parentActive;
  // Activate settles the flags of the whole subtree and runs the callbacks, so it comes last, when
  // parent and placement are final.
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
  // Clamped after the removal, so the index counts the other siblings only: with three children,
  // index 5 becomes 2, the last place. SetAsLastSibling relies on this.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  ++gameObject->scene().hierarchyVersion_;  // the order of a walk changed
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Matches one path part per level and backtracks: if the first child named "a" has no "b", "a/b"
// goes on to the next child named "a". Inactive objects are found too.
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

namespace {
// One counter serves every transform, so no two derivations share a stamp; 0 in a cache means
// never derived.
uint64_t lastStamp = 0;
uint64_t lastPass = 0;
uint64_t openPass = 0;  // 0: no read pass; every read checks its chain
int passDepth = 0;
// Compares bits, not values: 0 and -0 differ, and an unchanged NaN counts as the same, so it does
// not force a new derivation on each read.
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

Transform::ReadPass::ReadPass() {
  // Nested passes share the outermost one's number. It is always a fresh one, so marks left by
  // earlier passes cannot match.
  if (passDepth++ == 0) openPass = ++lastPass;
}
Transform::ReadPass::~ReadPass() {
  if (--passDepth == 0) openPass = 0;
}
// Inside a pass, a transform already checked is not compared again, so a write must move the pass
// to a new number, say 7 to 8, making every mark stale. Chains are then checked again, but values
// whose inputs are unchanged are kept.
void Transform::Wrote() {
  if (openPass != 0) openPass = ++lastPass;
}

const Transform::WorldCache& Transform::ScaleWorld() const {
  WorldCache& w = world_;
  if (openPass != 0 && w.scaleChecked == openPass) return w;
  w.scaleChecked = openPass;
  // The parent is brought up to date first, because its stamp is what the derivation below
  // compares.
  const WorldCache* up = parent_ ? &parent_->ScaleWorld() : nullptr;
  DeriveScale(w, up);
  return w;
}

const Transform::WorldCache& Transform::RotationWorld() const {
  WorldCache& w = world_;
  if (openPass != 0 && w.rotationChecked == openPass) return w;
  w.rotationChecked = openPass;
  const WorldCache* up = parent_ ? &parent_->RotationWorld() : nullptr;
  DeriveRotation(w, up);
  return w;
}

// Derives again only if the parent, its stamp or the local scale differs from what was last used.
// A new stamp passes the change down: if the parent goes from 5 to 9, a child that noted 5 derives
// again on its next check.
void Transform::DeriveScale(WorldCache& w, const WorldCache* up) const {
  const uint64_t upStamp = up ? up->scaleStamp : 0;
  if (w.scaleStamp != 0 && w.scaleParent == parent_ && w.scaleParentStamp == upStamp && SameBits(w.scaleFrom, localScale))
    return;
  w.scaleFrom = localScale;
  w.scaleParent = parent_;
  w.scaleParentStamp = upStamp;
  w.scale = up ? up->scale * localScale : localScale;
  w.scaleStamp = ++lastStamp;
}

void Transform::DeriveRotation(WorldCache& w, const WorldCache* up) const {
  const uint64_t upStamp = up ? up->rotationStamp : 0;
  if (w.rotationStamp != 0 && w.rotationParent == parent_ && w.rotationParentStamp == upStamp &&
      SameBits(w.rotationFrom, localRotation))
    return;
  w.rotationFrom = localRotation;
  w.rotationParent = parent_;
  w.rotationParentStamp = upStamp;
  // The same arithmetic as a walk up the chain: the parent's kept values are its own.
  w.rotation = up ? Quat::Normalize(up->rotation * localRotation) : localRotation;
  w.rotationStamp = ++lastStamp;
}

const Transform::WorldCache& Transform::World() const {
  WorldCache& w = world_;
  if (openPass != 0 && w.checkedPass == openPass) return w;
  w.checkedPass = openPass;
  // A current parent has its own parts current: they serve this one's parts.
  const WorldCache* up = parent_ ? &parent_->World() : nullptr;
  // Both parts are derived just below, so later scale or rotation reads in this pass can return at
  // once.
  w.scaleChecked = w.rotationChecked = openPass;
  DeriveScale(w, up);
  DeriveRotation(w, up);
  const uint64_t upStamp = up ? up->stamp : 0;
  if (w.stamp != 0 && w.fromParent == parent_ && w.fromParentStamp == upStamp &&
      w.fromScaleStamp == w.scaleStamp && w.fromRotationStamp == w.rotationStamp &&
      SameBits(w.fromPosition, localPosition))
    return w;
  w.fromPosition = localPosition;
  w.fromParent = parent_;
  w.fromParentStamp = upStamp;
  w.fromScaleStamp = w.scaleStamp;
  w.fromRotationStamp = w.rotationStamp;
  // Only the matrix is dropped here, to be rebuilt on demand; position() checks its own inputs.
  w.hasMatrix = false;
  w.stamp = ++lastStamp;
  return w;
}

Vector3 Transform::position() const {
  const WorldCache& w = World();
  const uint64_t upStamp = parent_ ? parent_->world_.stamp : 0;
  // A world position depends on the parent and the local position only, so a change of this
  // transform's own scale or rotation does not recompute it. World() above has already made the
  // parent's stamp current.
  if (!w.hasPosition || w.positionParent != parent_ || w.positionParentStamp != upStamp ||
      !SameBits(w.positionFrom, localPosition)) {
    // A point is carried up level by level; no composed matrix gives the same bits.
    world_.position = parent_ ? parent_->TransformPoint(localPosition) : localPosition;
    world_.positionFrom = localPosition;
    world_.positionParent = parent_;
    world_.positionParentStamp = upStamp;
    world_.hasPosition = true;
  }
  return w.position;
}

void Transform::SetPosition(Vector3 world) {
  Wrote();
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return RotationWorld().rotation; }

void Transform::SetRotation(Quaternion world) {
  Wrote();
  // Reading the parent's rotation marks only the chain above as checked, so this transform's next
  // read still picks up the new value.
  localRotation = parent_ ? Quat::Normalize(Quat::Inverse(parent_->rotation()) * world) : world;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
  SetPosition(p);
  SetRotation(r);
}

Vector3 Transform::lossyScale() const { return ScaleWorld().scale; }

Matrix4 Transform::localToWorldMatrix() const {
  const WorldCache& w = World();
  if (!w.hasMatrix) {
    Matrix4 local = TRS(localPosition, localRotation, localScale);
    world_.matrix = parent_ ? parent_->localToWorldMatrix() * local : local;
    world_.hasMatrix = true;
  }
  return w.matrix;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Both carry the point level by level, in a loop rather than a call per level.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  // Scale, then rotate, then move: point (1,0,0) under scale 2, no rotation and position (5,0,0)
  // becomes (7,0,0).
  for (const Transform* t = this; t; t = t->parent_) p = t->localRotation * (t->localScale * p) + t->localPosition;
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // From the root down: the chain is gathered first (a deeper one than this holds
  // is walked by calls).
  constexpr int held = 32;
  const Transform* chain[held];
  int n = 0;
  const Transform* t = this;
  for (; t && n < held; t = t->parent_) chain[n++] = t;
  // In a chain of 40, the nearest 32 are held and the call undoes the 8 above them first.
  Vector3 p = t ? t->InverseTransformPoint(world) : world;
  while (n > 0) {
    const Transform* c = chain[--n];
    p = Quat::Inverse(c->localRotation) * (p - c->localPosition);
    // A zero scale has no inverse, so that axis gives 0.
    p = Vector3(c->localScale.x != 0 ? p.x / c->localScale.x : 0, c->localScale.y != 0 ? p.y / c->localScale.y : 0,
                c->localScale.z != 0 ? p.z / c->localScale.z : 0);
  }
  return p;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  Vector3 d = worldTarget - position();
  // A target practically at this position gives no direction; the rotation is then kept.
  if (glm::length(d) > 1e-6f) SetRotation(Quat::LookRotation(d, up));
}

}  // namespace fl
