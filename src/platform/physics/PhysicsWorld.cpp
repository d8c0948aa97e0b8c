// PhysicsWorld: keeps the Bullet world in step with the scene and reports trigger enters.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"
#include "platform/core/Scratch.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletWorld.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {

// Mirrors the scene's colliders, rigid bodies and joints in Bullet, steps them and carries the
// results back. Each component has a proxy that remembers what Bullet was last given, so only
// differences are sent. A step runs Sync, simulates, writes poses and velocities back, and then
// delivers the newly touching trigger pairs. Sync handles colliders, then bodies, then joints,
// because each stage uses what the one before has made. Rays run the same Sync first when none is
// current for the frame. Inactive components fall off the awake lists and must be woken to be
// synced again.
constexpr float maxRayLength = 100000;  // units: an "endless" ray stops here, Bullet needs an end point
constexpr float minExtent = 1e-3f;      // units: a shape scaled to nothing keeps this size
constexpr float boxMargin = 0.04f;      // units: Bullet's default collision margin
constexpr float fallbackRadius = 0.05f; // units: the shape of a body without colliders

template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }
// Every Bullet object's user pointer is the proxy of the collider it stands for (or null).
ColliderProxy* ProxyOf(const btCollisionObject* o) { return static_cast<ColliderProxy*>(o->getUserPointer()); }
int GroupOf(int layer) { return static_cast<int>(1u << layer); }

// A layer outside 0-31 counts as 0, which keeps the shifts and the matrix lookups made from the
// result in range.
int LayerOf(const GameObject& o) {
  if (o.layer >= 0 && o.layer < PhysicsWorld::layerCount) return o.layer;
  return 0;
}

// Counts ancestors: 0 for a root, 2 for a grandchild. WriteBack uses it to place parents before
// children.
int Depth(const Transform* t) {
  int d = 0;
  while ((t = t->parent())) ++d;
  return d;
}

// Unity-style drag (a step keeps 1 / (1 + dt * drag) of the speed) as Bullet's
// damping (a second keeps (1 - damping) of it).
float DampingFor(float drag) {
  // The negated test also sends NaN down the "no drag" path.
  if (!(drag > 0)) return 0;
  const float dt = Time::fixedDeltaTime;
  // With dt 0.02 and drag 1 a step keeps 1 / 1.02 = 0.980; fifty such steps keep about 0.37 of the
  // speed, so the damping is about 0.63.
  const float keptPerStep = 1.0f / (1.0f + dt * drag);
  return Mathf::Clamp01(1.0f - std::pow(keptPerStep, 1.0f / dt));
}

// An orthonormal frame whose column `column` is `axis` (and right-handed).
btMatrix3x3 FrameBasis(Vector3 axis, int column) {
  btVector3 a = ToBt(Vec3::Normalize(axis));
  // An axis that has no usable direction falls back to x, because the perpendiculars below need a
  // real one to be built from.
  if (a.length2() < 1e-12f) a = btVector3(1, 0, 0);
  btVector3 p, q;
  btPlaneSpace1(a, p, q);
  btVector3 x, y, z;
  if (column == 2) {  // hinge: the axis is z
    z = a;
    x = p;
    y = z.cross(x);
  } else {  // cone twist: the axis is x
    x = a;
    y = p;
    z = x.cross(y);
  }
  // btMatrix3x3 takes its values row by row, so x, y and z end up as the columns.
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// The nearest hit among live colliders on the mask's layers.
struct MaskedClosestRay : btCollisionWorld::ClosestRayResultCallback {
  MaskedClosestRay(const btVector3& from, const btVector3& to, int mask)
      : ClosestRayResultCallback(from, to), layerMask(mask) {}
  int layerMask;
  // Replaces the base class's group and mask test, so the layer collision matrix has no say in
  // what a ray hits: only the ray's own mask, and whether the collider is live, count.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // The body of an object without a live collider carries a null user pointer; it has nothing a
    // ray could report.
    if (!p) return false;
    if ((static_cast<unsigned>(layerMask) & (1u << LayerOf(*p->collider->gameObject))) == 0) return false;
    return ColliderIsLive(*p->collider);
  }
};

// Every trigger pair a continuous collider's path meets: the same pairs the
// dispatcher would let touch, on the same layers.
struct SweptHits : btCollisionWorld::ConvexResultCallback {
  SweptHits(const ColliderProxy& s, std::vector<ColliderPair>& o) : self(s), out(o) {
    const int layer = LayerOf(*s.collider->gameObject);
    m_collisionFilterGroup = GroupOf(layer);
    m_collisionFilterMask = static_cast<int>(s.object->getBroadphaseHandle()->m_collisionFilterMask);
  }
  const ColliderProxy& self;
  std::vector<ColliderPair>& out;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ConvexResultCallback::needsCollision(proxy)) return false;
    const ColliderProxy* other = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!other || other == &self || !ColliderIsLive(*other->collider)) return false;
    const Collider& a = *self.collider;
    const Collider& b = *other->collider;
    if (a.gameObject == b.gameObject || (self.attached && self.attached == other->attached)) return false;
    return a.isTrigger || b.isTrigger;  // two solid colliders report no enter
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    if (const ColliderProxy* other = ProxyOf(result.m_hitCollisionObject)) out.push_back(std::minmax(self.id, other->id));
    return m_closestHitFraction;  // every hit along the path, not only the nearest
  }
};

}  // namespace

// Decides which pairs with overlapping boxes go on to the exact shape test. Trigger pairs are let
// through before the static and sleeping checks, so a trigger still notices a static or sleeping
// partner. Solid pairs need one side that is neither static nor kinematic, and one that is awake.
bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;  // joined bodies
  const ColliderProxy* pa = ProxyOf(a);
  const ColliderProxy* pb = ProxyOf(b);
  if (!pa || !pb) return false;
  // Colliders of one object, or of one body, never touch each other.
  if (pa->collider->gameObject == pb->collider->gameObject) return false;
  // The null check matters: two colliders without any body both have a null `attached` and must
  // not count as parts of one.
  if (pa->attached && pa->attached == pb->attached) return false;
  const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
  if (trigger) return true;
  if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
  return a->isActive() || b->isActive();
}

// Forty autoplayed levels from level 81 solve at most about 150 bodies, 460 joint
// rows and 130 contacts in one step; these sizes leave room past that (about
// 250 KB in all).
ReservedSolver::ReservedSolver() {
  constexpr int bodies = 192, contacts = 256, jointRows = 768, joints = 256;
  m_tmpSolverBodyPool.reserve(bodies);
  m_tmpSolverContactConstraintPool.reserve(contacts);
  m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
  m_orderTmpConstraintPool.reserve(contacts);
  m_orderFrictionConstraintPool.reserve(contacts);
  m_tmpSolverNonContactConstraintPool.reserve(jointRows);
  m_orderNonContactConstraintPool.reserve(jointRows);
  m_tmpConstraintSizesPool.reserve(joints);
}

// ---- Impl: set-up and registration ----

namespace {
constexpr size_t pairRoom = 512;  // trigger pairs each step list holds before it grows
}  // namespace

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
  std::fill(std::begin(matrix), std::end(matrix), ~0u);
  world.afterContacts = [this] { Sweep(); };
  world.setGravity(ToBt(gravity));
  // Moved static colliders update their own boxes; active bodies are updated by Bullet.
  world.setForceUpdateAllAabbs(false);
  // Room for the trigger pairs of a crowded level up front (about 150 at once in a
  // boss fight, with the pairs the fists' sweeps add), so a steady step never grows them.
  for (std::vector<ColliderPair>* pairs : {&overlapping, &touchingNow, &freshPairs, &sweptPairs})
    pairs->reserve(pairRoom);
}

PhysicsWorld::Impl::~Impl() { LetGoOfAll(); }

void PhysicsWorld::Impl::LetGoOfAll() {
  for (auto& j : joints) {
    RemoveConstraint(*j);
    j->joint->world_ = nullptr;
    j->joint->proxy_ = nullptr;
  }
  for (auto& b : bodies) {  // no constraint is left to take out with it
    if (b->rigid) world.Evict(*b->rigid);
    b->inWorld = false;
    b->body->world_ = nullptr;
    b->body->proxy_ = nullptr;
  }
  for (auto& c : colliders) {
    if (c->object) world.Evict(*c->object);
    c->objectInWorld = false;
    c->collider->world_ = nullptr;
    c->collider->proxy_ = nullptr;
  }
  // Taken out one by one, each would search lists as long as the scene.
  awakeJoints.Clear();
  awakeBodies.Clear();
  awakeColliders.Clear();
  joints.Clear();
  bodies.Clear();
  colliders.Clear();
  overlapping.clear();
  retiredShapes.clear();
  Touch();
}

int PhysicsWorld::Impl::MaskOf(int layer) const { return static_cast<int>(matrix[layer]); }

// Refills and returns one shared list, so a result holds only until the next call. Bodies without
// a proxy, not registered yet or already removed, are left out.
const std::vector<BodyProxy*>& PhysicsWorld::Impl::BodiesOn(const GameObject& o) {
  bodiesOn.clear();
  for (const auto& comp : o.components())
    if (auto* r = ComponentAs<Rigidbody>(comp.get()); r && r->proxy_) bodiesOn.push_back(r->proxy_);
  return bodiesOn;
}

// Only registers a proxy; the shape and the Bullet object are made by Sync, when size, layer and
// transform are read. Ids come from one rising counter shared with bodies and joints, so they are
// unique across all three and follow creation order.
void PhysicsWorld::Impl::AddCollider(Collider& c) {
  Touch();
  auto p = std::make_unique<ColliderProxy>();
  p->collider = &c;
  p->id = nextId++;
  p->sphere = ComponentAs<SphereCollider>(&c) != nullptr;
  c.id_ = p->id;
  c.proxy_ = p.get();
  // The raw pointer is taken before the move below, which leaves p empty.
  awakeColliders.Add(p.get());
  colliders.Add(std::move(p));
}

void PhysicsWorld::Impl::ColliderLeft(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  PurgePairs(p->id);
  p->sweptStep = 0;  // back in the world, it starts from where it is then, not from here
  if (p->objectInWorld) {
    world.Park(*p->object);
    p->objectInWorld = false;
  }
  // A body's shape is a collider on its own object: only those bodies can use this one.
  for (BodyProxy* b : BodiesOn(*c.gameObject))
    if (b->builtPrimary == &c) TakeBodyOut(*b);
}

// Reached from OnBeforeDestroy, the destructor and OnObjectDestroyed. The first call clears proxy_
// and world_, so a later one ends early.
void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  ColliderLeft(c);
  for (BodyProxy* b : BodiesOn(*c.gameObject)) {
    if (b->primary == &c) b->primary = nullptr;
    if (b->builtPrimary == &c) {
      b->builtPrimary = nullptr;
      b->builtShape = nullptr;
      // The parked body would otherwise keep pointing at this collider's proxy, which is freed a
      // few lines below.
      if (b->rigid) b->rigid->setUserPointer(nullptr);
    }
  }
  if (p->object) world.Evict(*p->object);
  c.world_ = nullptr;
  c.proxy_ = nullptr;
  // The awake list holds plain pointers, so the proxy must leave it before Erase destroys the
  // object p points to.
  awakeColliders.Remove(p);
  colliders.Erase(p->id);
}

void PhysicsWorld::Impl::AddBody(Rigidbody& r) {
  Touch();
  auto p = std::make_unique<BodyProxy>();
  p->body = &r;
  p->id = nextId++;
  // Room for a body's own colliders (a bone has one, a few objects two), so the
  // first step of a pooled figure handed out in play allocates nothing.
  p->ownColliders.reserve(2);
  r.proxy_ = p.get();
  awakeBodies.Add(p.get());
  bodies.Add(std::move(p));
}

void PhysicsWorld::Impl::BodyLeft(Rigidbody& r) {
  if (r.proxy_) TakeBodyOut(*r.proxy_);
}

// The body's constraints are dropped by TakeBodyOut before the body is evicted and freed, as
// Bullet's constraints hold on to the bodies they join.
void PhysicsWorld::Impl::RemoveBody(Rigidbody& r) {
  BodyProxy* p = r.proxy_;
  if (!p) return;
  TakeBodyOut(*p);
  if (p->rigid) world.Evict(*p->rigid);
  // A joint tied to this body now holds its object in place in the world instead.
  for (auto& j : joints)
    if (j->joint->connectedBody == &r) {
      j->joint->connectedBody = nullptr;
      // The old second frame was relative to the removed body. Marking the frames invalid makes
      // SyncJoint compute a world-space one from the pose held at that time.
      j->framesValid = false;
    }
  r.world_ = nullptr;
  r.proxy_ = nullptr;
  awakeBodies.Remove(p);
  bodies.Erase(p->id);
}

// The joint's concrete kind is looked up once here and kept in the proxy; SyncJoint picks the
// Bullet constraint by which of the two pointers is set.
void PhysicsWorld::Impl::AddJoint(Joint& j) {
  Touch();
  auto p = std::make_unique<JointProxy>();
  p->joint = &j;
  p->hinge = ComponentAs<HingeJoint>(&j);
  p->cone = ComponentAs<ConeTwistJoint>(&j);
  p->id = nextId++;
  j.proxy_ = p.get();
  awakeJoints.Add(p.get());
  joints.Add(std::move(p));
}

// Removes the constraint but keeps the computed frames, so a joint switched off and on again
// returns to its first rest pose and does not adopt the current one.
void PhysicsWorld::Impl::JointLeft(Joint& j) {
  if (j.proxy_) RemoveConstraint(*j.proxy_);
}

void PhysicsWorld::Impl::RemoveJoint(Joint& j) {
  JointProxy* p = j.proxy_;
  if (!p) return;
  RemoveConstraint(*p);
  j.world_ = nullptr;
  j.proxy_ = nullptr;
  awakeJoints.Remove(p);
  joints.Erase(p->id);
}

// Undoes the dropping done at the end of Sync. Without the wake, a collider that had fallen off
// the awake list would not be synced again after being switched on.
void PhysicsWorld::Impl::WakeCollider(Collider& c) {
  if (c.proxy_) awakeColliders.Wake(c.proxy_);
}
void PhysicsWorld::Impl::WakeBody(Rigidbody& r) {
  if (r.proxy_) awakeBodies.Wake(r.proxy_);
}
void PhysicsWorld::Impl::WakeJoint(Joint& j) {
  if (j.proxy_) awakeJoints.Wake(j.proxy_);
}

// ---- Impl: pushing the scene to Bullet ----

void PhysicsWorld::Impl::Sync() {
  const Transform::ReadPass reading;  // nothing here writes a transform
  // Each body's shape is the first live collider on its own object.
  const uint64_t hierarchy = scene.hierarchyVersion();
  swept.clear();
  for (BodyProxy* b : awakeBodies) {
    b->primary = nullptr;
    GameObject& o = *b->body->gameObject;
    if (!o.activeInHierarchy() || o.destroyed()) continue;
    if (b->ownVersion != hierarchy) {
      b->ownColliders.clear();
      for (const auto& comp : o.components())
        if (auto* c = ComponentAs<Collider>(comp.get())) b->ownColliders.push_back(c);
      b->ownVersion = hierarchy;
    }
    for (Collider* c : b->ownColliders)
      if (ColliderIsLive(*c)) {
        b->primary = c;
        break;
      }
  }
  for (ColliderProxy* p : awakeColliders) {
    Collider& c = *p->collider;
    const bool live = ColliderIsLive(c);
    bool primary = false;
    if (live) {
      SyncShape(*p);
      if (p->attachedVersion != hierarchy) {
        p->attached = c.attachedRigidbody();
        p->attachedVersion = hierarchy;
      }
      primary = p->attached && p->attached->gameObject == c.gameObject && p->attached->proxy_ &&
                p->attached->proxy_->primary == &c;
    }
    SyncFollower(*p, live && !primary);
    if (live && !primary && c.continuous && p->objectInWorld) swept.push_back(p);
    // Switched off or inactive, and out of Bullet: nothing more until switched on.
    if (!live && !p->objectInWorld && (!c.enabled() || !c.gameObject->activeInHierarchy())) p->awake = false;
  }
  for (BodyProxy* b : awakeBodies) {
    SyncBody(*b);
    if (!b->inWorld && !b->body->gameObject->activeInHierarchy()) b->awake = false;
  }
  for (JointProxy* j : awakeJoints) {
    SyncJoint(*j);
    if (!j->constraint && !j->joint->gameObject->activeInHierarchy()) j->awake = false;
  }
  if (!skipInactive) {
    for (ColliderProxy* p : awakeColliders) p->awake = true;
    for (BodyProxy* b : awakeBodies) b->awake = true;
    for (JointProxy* j : awakeJoints) j->awake = true;
  }
  awakeColliders.DropSleepers();
  awakeBodies.DropSleepers();
  awakeJoints.DropSleepers();
  retiredShapes.clear();
}

void PhysicsWorld::Impl::SyncShape(ColliderProxy& p) {
  const Collider& c = *p.collider;
  // The shape follows the collider's size and centre and the world scale: with all
  // three as the shape was last found to fit, it still fits.
  const uint64_t scaleStamp = c.transform->scaleStamp();
  const Vector3 size = p.sphere ? Vector3(static_cast<const SphereCollider&>(c).radius, 0, 0)
                                : static_cast<const BoxCollider&>(c).size;
  const Vector3 center = p.sphere ? static_cast<const SphereCollider&>(c).center : static_cast<const BoxCollider&>(c).center;
  if (p.shapeFits && scaleStamp == p.fitScaleStamp && SameBits(size, p.fitSize) && SameBits(center, p.fitCenter)) return;
  p.shapeFits = false;
  const Vector3 scale = c.transform->lossyScale();
  Vector3 dims, offset;
  if (p.sphere) {
    dims = Vector3(std::max(std::fabs(size.x) * MaxAbs(scale), minExtent), 0, 0);
    offset = center * scale;
  } else {
    dims = glm::max(glm::abs(size * scale) * 0.5f, Vector3(minExtent));
    offset = center * scale;
  }
  const auto fits = [&] {  // not when a value is NaN: such a shape is made again each time
    p.shapeFits = dims == p.shapeDims && offset == p.shapeOffset;
    p.fitScaleStamp = scaleStamp;
    p.fitSize = size;
    p.fitCenter = center;
  };
  if (p.shape && dims == p.shapeDims && offset == p.shapeOffset) {
    fits();
    return;
  }
  // Objects in the world may still use the old shape until they are re-added below.
  if (p.compound) retiredShapes.push_back(std::move(p.compound));
  if (p.shape) retiredShapes.push_back(std::move(p.shape));
  if (p.sphere) {
    p.shape = std::make_unique<btSphereShape>(dims.x);
  } else {
    p.shape = std::make_unique<btBoxShape>(ToBt(dims));
    p.shape->setMargin(std::min(boxMargin, 0.5f * std::min({dims.x, dims.y, dims.z})));
  }
  if (offset != Vec3::zero) {
    p.compound = std::make_unique<btCompoundShape>(false, 1);
    p.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)), p.shape.get());
  }
  p.shapeDims = dims;
  p.shapeOffset = offset;
  ++p.shapeGeneration;
  fits();
}

void PhysicsWorld::Impl::SyncFollower(ColliderProxy& p, bool follower) {
  if (!follower) {
    if (p.objectInWorld) world.Park(*p.object);
    p.objectInWorld = false;
    return;
  }
  Collider& c = *p.collider;
  const int layer = LayerOf(*c.gameObject);
  if (!p.object) {
    p.object = std::make_unique<btCollisionObject>();
    p.object->setUserPointer(&p);
  }
  const bool changed = layer != p.objectLayer || c.isTrigger != p.objectTrigger ||
                       matrixVersion != p.objectMatrixVersion || p.shapeGeneration != p.objectShapeGeneration;
  if (changed && p.objectInWorld) {
    world.Park(*p.object);
    p.objectInWorld = false;
  }
  const uint64_t stamp = c.transform->worldStamp();
  if (p.objectInWorld && stamp == p.objectStamp) return;  // still where Bullet has it
  const btTransform pose = PoseOf(*c.transform);
  p.objectStamp = stamp;
  if (!p.objectInWorld) {
    if (c.gameObject->layer != layer)
      Log::Write(LogLevel::Warning, "Physics: layer " + std::to_string(c.gameObject->layer) + " of '" +
                                        c.gameObject->name + "' is not 0-31; using 0");
    p.object->setCollisionShape(p.OuterShape());
    p.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    p.object->setWorldTransform(pose);
    Enter(*p.object, GroupOf(layer), MaskOf(layer));
    p.objectInWorld = true;
    p.objectLayer = layer;
    p.objectTrigger = c.isTrigger;
    p.objectMatrixVersion = matrixVersion;
    p.objectShapeGeneration = p.shapeGeneration;
  } else if (!(pose == p.object->getWorldTransform())) {
    p.object->setWorldTransform(pose);
    world.UpdateBox(*p.object);
  }
}

void PhysicsWorld::Impl::SyncBody(BodyProxy& p) {
  Rigidbody& r = *p.body;
  const GameObject& o = *r.gameObject;
  if (!o.activeInHierarchy() || o.destroyed()) {
    TakeBodyOut(p);
    return;
  }
  btCollisionShape* shape;
  int generation = 0;
  bool trigger = false;
  if (p.primary) {
    shape = p.primary->proxy_->OuterShape();
    generation = p.primary->proxy_->shapeGeneration;
    trigger = p.primary->isTrigger;
  } else {
    if (!p.fallbackShape) p.fallbackShape = std::make_unique<btSphereShape>(fallbackRadius);
    shape = p.fallbackShape.get();
  }
  const bool rebuild = !p.inWorld || p.builtPrimary != p.primary || p.builtShape != shape ||
                       p.builtShapeGeneration != generation || p.builtKinematic != r.isKinematic ||
                       p.builtLayer != LayerOf(o) || p.builtTrigger != trigger ||
                       p.builtMatrixVersion != matrixVersion;
  btRigidBody& b = [&]() -> btRigidBody& {
    if (rebuild) RebuildBody(p, shape, trigger);
    return *p.rigid;
  }();
  const uint64_t stamp = r.transform->worldStamp();
  if (!rebuild && stamp != p.agreedStamp) {
    const Vector3 position = r.transform->position();
    const Quaternion rotation = r.transform->rotation();
    // Kinematic bodies follow their transform; dynamic ones jump when code moved them.
    if (r.isKinematic || position != p.writtenPosition || rotation != p.writtenRotation) {
      const btTransform pose(ToBt(rotation), ToBt(position));
      if (!(pose == b.getWorldTransform())) {
        b.setWorldTransform(pose);
        if (!r.isKinematic) {
          b.setInterpolationWorldTransform(pose);
          b.activate(true);
        }
        world.UpdateBox(b);
      }
      p.writtenPosition = position;
      p.writtenRotation = rotation;
    }
    p.agreedStamp = stamp;
  }
  ApplyBodyParameters(p);
}

// Takes the body out, sets it up from the Rigidbody and enters it again. The btRigidBody itself is
// made once and reused. Its constraints are lost on the way, and SyncJoint restores them later in
// the same Sync.
void PhysicsWorld::Impl::RebuildBody(BodyProxy& p, btCollisionShape* shape, bool trigger) {
  Rigidbody& r = *p.body;
  TakeBodyOut(p);
  if (!p.rigid) {
    // The mass of 1 is a placeholder that makes the body dynamic; ApplyBodyParameters replaces it
    // because appliedMass is reset below. There is no motion state: poses are read from and
    // written to the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
    p.rigid = std::make_unique<btRigidBody>(info);
  } else {
    p.rigid->setCollisionShape(shape);
  }
  btRigidBody& b = *p.rigid;
  b.setUserPointer(p.primary ? p.primary->proxy_ : nullptr);
  if (r.isKinematic) b.setMassProps(0, btVector3(0, 0, 0));  // sets the static flag, cleared below
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (r.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.setCollisionFlags(flags);
  // Gravity is set per body, because of useGravity. The flag stops the world from putting its own
  // gravity on the body when it joins or is unparked.
  b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const btTransform pose = PoseOf(*r.transform);
  b.setWorldTransform(pose);
  b.setInterpolationWorldTransform(pose);
  b.clearForces();
  if (r.isKinematic) {
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    // A kinematic body must not fall asleep, or Bullet would stop following its pose and
    // refreshing its box.
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Set before Enter: Unpark restores the state saved at parking only if the body still has
    // simulation disabled, so this one wins.
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0);
  }
  // The world-space inertia depends on the rotation that was just set.
  b.updateInertiaTensor();
  const int layer = LayerOf(*r.gameObject);
  // A body without colliders touches nothing; it still falls and holds joints.
  Enter(b, p.primary ? GroupOf(layer) : 0, p.primary ? MaskOf(layer) : 0);
  p.inWorld = true;
  p.builtPrimary = p.primary;
  p.builtShape = shape;
  p.builtShapeGeneration = p.primary ? p.primary->proxy_->shapeGeneration : 0;
  p.builtKinematic = r.isKinematic;
  p.builtLayer = layer;
  p.builtTrigger = trigger;
  p.builtMatrixVersion = matrixVersion;
  // Everything is given to Bullet again, velocities included.
  p.appliedMass = -1;
  p.appliedDrag = -1;
  p.appliedAngularDrag = -1;
  p.appliedConstraints = -1;
  // NaN equals nothing, itself included, so the next comparison is bound to fail and the value is
  // sent.
  p.appliedGravityVector = Vector3(NAN);
  p.syncedVelocity = Vector3(NAN);
  p.syncedAngularVelocity = Vector3(NAN);
  p.writtenPosition = r.transform->position();
  p.writtenRotation = r.transform->rotation();
  p.written = true;
  // A zero backStamp makes the next WriteBack write the transform without testing whether the body
  // stayed still.
  p.agreedStamp = p.backStamp = 0;
}

// Sends the settings that differ from those last applied, then velocities, then the gathered
// pushes. The order matters: a velocity set by code must go in before impulses and spin, which add
// to it and would otherwise be overwritten.
void PhysicsWorld::Impl::ApplyBodyParameters(BodyProxy& p) {
  Rigidbody& r = *p.body;
  btRigidBody& b = *p.rigid;
  if (r.isKinematic) {
    // Pushes on a kinematic body are dropped here, not saved up for the moment it becomes dynamic.
    r.pendingForce_ = r.pendingImpulse_ = r.pendingTorque_ = r.pendingTorqueImpulse_ = r.pendingSpin_ = Vec3::zero;
    r.sleepRequested_ = r.wakeRequested_ = false;
    return;
  }
  if (r.mass != p.appliedMass) {
    float mass = r.mass;
    if (!(mass > 0)) {
      Log::Write(LogLevel::Warning, "Physics: mass " + std::to_string(mass) + " of '" + r.gameObject->name +
                                        "' must be positive; using 0.001");
      mass = 0.001f;
    }
    btVector3 inertia(0, 0, 0);
    // Inertia comes from the shape as well as the mass, which is why a rebuild resets appliedMass.
    b.getCollisionShape()->calculateLocalInertia(mass, inertia);
    b.setMassProps(mass, inertia);
    b.updateInertiaTensor();
    // Stores the mass as asked for, not the corrected one, so a mass of 0 is warned about once and
    // not at each Sync.
    p.appliedMass = r.mass;
    p.appliedGravityVector = Vector3(NAN);  // Bullet keeps gravity as a force: give it again
  }
  const Vector3 g = r.useGravity ? gravity : Vec3::zero;
  if (!(g == p.appliedGravityVector)) {
    b.setGravity(ToBt(g));
    p.appliedGravityVector = g;
  }
  if (r.drag != p.appliedDrag || r.angularDrag != p.appliedAngularDrag) {
    b.setDamping(DampingFor(r.drag), DampingFor(r.angularDrag));
    p.appliedDrag = r.drag;
    p.appliedAngularDrag = r.angularDrag;
  }
  if (r.constraints != p.appliedConstraints) {
    const int k = r.constraints;
    using namespace RigidbodyConstraints;
    b.setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    b.setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
    p.appliedConstraints = k;
  }
  bool wake = false;
  // WriteBack stores the same velocity in both places, so a difference here means that code has
  // set a new one or that a rebuild has reset the synced copy.
  if (!(r.velocity == p.syncedVelocity)) {
    // setLinearVelocity stores what it is given, so frozen axes have to be masked out here.
    b.setLinearVelocity(ToBt(r.velocity) * b.getLinearFactor());
    p.syncedVelocity = r.velocity;
    // Setting the velocity to zero does not wake a sleeping body.
    wake = r.velocity != Vec3::zero;
  }
  if (!(r.angularVelocity == p.syncedAngularVelocity)) {
    b.setAngularVelocity(ToBt(r.angularVelocity) * b.getAngularFactor());
    p.syncedAngularVelocity = r.angularVelocity;
    wake = wake || r.angularVelocity != Vec3::zero;
  }
  if (r.pendingForce_ != Vec3::zero) b.applyCentralForce(ToBt(r.pendingForce_)), wake = true;
  if (r.pendingImpulse_ != Vec3::zero) b.applyCentralImpulse(ToBt(r.pendingImpulse_)), wake = true;
  if (r.pendingTorque_ != Vec3::zero) b.applyTorque(ToBt(r.pendingTorque_)), wake = true;
  if (r.pendingTorqueImpulse_ != Vec3::zero) b.applyTorqueImpulse(ToBt(r.pendingTorqueImpulse_)), wake = true;
  if (r.pendingSpin_ != Vec3::zero) {
    // Spin is added straight to the angular velocity, so mass and inertia have no part in it.
    b.setAngularVelocity(b.getAngularVelocity() + ToBt(r.pendingSpin_) * b.getAngularFactor());
    wake = true;
  }
  r.pendingForce_ = r.pendingImpulse_ = r.pendingTorque_ = r.pendingTorqueImpulse_ = r.pendingSpin_ = Vec3::zero;
  if (r.wakeRequested_ || wake) b.activate(true);
  // A sleep request loses to any push, non-zero velocity or wake request that arrives with it.
  if (r.sleepRequested_ && !wake && !r.wakeRequested_) {
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.forceActivationState(ISLAND_SLEEPING);
    // The component's velocities and the synced copies are cleared together; otherwise the next
    // Sync would see a difference and send the old motion again.
    r.velocity = r.angularVelocity = Vec3::zero;
    p.syncedVelocity = p.syncedAngularVelocity = Vec3::zero;
  }
  r.sleepRequested_ = r.wakeRequested_ = false;
}

// Keeps a constraint only while the joint is active and its bodies are in Bullet. It is dropped
// and remade when a body, an input of the frames or enableCollision changes, while new limits are
// set on the existing one.
void PhysicsWorld::Impl::SyncJoint(JointProxy& p) {
  Joint& j = *p.joint;
  const GameObject& o = *j.gameObject;
  if (!p.own) p.own = o.GetComponent<Rigidbody>();
  Rigidbody* own = p.own;
  Rigidbody* other = j.connectedBody;
  auto rigidOf = [](Rigidbody* r) -> btRigidBody* {
    return r && r->proxy_ && r->proxy_->inWorld ? r->proxy_->rigid.get() : nullptr;
  };
  btRigidBody* a = rigidOf(own);
  btRigidBody* b = rigidOf(other);
  // A joint without a connectedBody needs only its own body; with one, that body must be in the
  // world too, and it cannot be the joint's own.
  const bool live = o.activeInHierarchy() && !o.destroyed() && a && (!other || b) && other != own;
  const bool framesStale = p.framesValid && (p.framesConnected != other || p.framesAnchor != j.anchor ||
                                             p.framesAxis != j.axis);
  if (p.constraint && (!live || p.a != a || p.b != b || framesStale || p.framesCollision != j.enableCollision))
    RemoveConstraint(p);
  if (framesStale) p.framesValid = false;
  if ((!own || other == own) && !p.warnedNoBody) {
    Log::Write(LogLevel::Warning, "Physics: joint on '" + o.name + "' needs a Rigidbody on its object and another as connectedBody");
    p.warnedNoBody = true;
  }
  if (!live) return;
  HingeJoint* hinge = p.hinge;
  ConeTwistJoint* cone = p.cone;
  if (!p.constraint) {
    if (!p.framesValid) {
      // The rest pose is the one the bodies have when the joint is first made.
      p.frameA = btTransform(FrameBasis(j.axis, hinge ? 2 : 0), ToBt(j.anchor * own->transform->lossyScale()));
      // Both frames describe one place in the world: frameA is taken to world space and then into
      // the other body's space. The joint therefore starts at rest whatever the poses. With no
      // other body, frameB stays in world space.
      const btTransform worldFrame = a->getWorldTransform() * p.frameA;
      p.frameB = b ? b->getWorldTransform().inverse() * worldFrame : worldFrame;
      p.framesValid = true;
      p.framesConnected = other;
      p.framesAnchor = j.anchor;
      p.framesAxis = j.axis;
    }
    // Bullet's shared fixed body stands in for the world.
    btRigidBody& bodyB = b ? *b : btTypedConstraint::getFixedBody();
    if (hinge)
      p.constraint = std::make_unique<btHingeConstraint>(*a, bodyB, p.frameA, p.frameB);
    else if (cone)
      p.constraint = std::make_unique<btConeTwistConstraint>(*a, bodyB, p.frameA, p.frameB);
    else
      return;
    p.a = a;
    p.b = b;
    p.framesCollision = j.enableCollision;
    p.appliedLimits = Vector3(NAN);
    // The second argument makes the two bodies ignore each other; FilteringDispatcher then sees it
    // through checkCollideWith.
    world.addConstraint(p.constraint.get(), !j.enableCollision);
  }
  if (hinge) {
    const Vector3 limits(hinge->minAngle, hinge->maxAngle, 0);
    if (!(limits == p.appliedLimits) || hinge->useLimits != p.appliedUseLimits) {
      auto* c = static_cast<btHingeConstraint*>(p.constraint.get());
      if (hinge->useLimits)
        c->setLimit(hinge->minAngle * Mathf::Deg2Rad, hinge->maxAngle * Mathf::Deg2Rad);
      else
        c->setLimit(1, -1);  // low above high: free
      p.appliedLimits = limits;
      p.appliedUseLimits = hinge->useLimits;
      // A sleeping body would not react to the new limits until something else woke it.
      a->activate(true);
    }
  } else {
    const Vector3 limits(cone->swingSpan1, cone->swingSpan2, cone->twistSpan);
    if (!(limits == p.appliedLimits)) {
      static_cast<btConeTwistConstraint*>(p.constraint.get())
          ->setLimit(cone->swingSpan1 * Mathf::Deg2Rad, cone->swingSpan2 * Mathf::Deg2Rad,
                     cone->twistSpan * Mathf::Deg2Rad);
      p.appliedLimits = limits;
      a->activate(true);
    }
  }
}

// Constraints go first, so that none is left in the solver referring to a parked body.
void PhysicsWorld::Impl::TakeBodyOut(BodyProxy& p) {
  if (!p.inWorld) return;
  RemoveConstraintsOf(p.rigid.get());
  world.Park(*p.rigid);  // a pooled figure's bodies wait in the world, costing a step nothing
  p.inWorld = false;
}

// An object seen before is still in Bullet's list and has to be unparked; a new one joins. It must
// not be live already, so callers park it first when they re-enter it.
void PhysicsWorld::Impl::Enter(btCollisionObject& o, int group, int mask) {
  if (world.IsParked(o))
    world.Unpark(o, group, mask);
  else
    world.Join(o, group, mask);
}

// Taken out of Bullet before it is freed, as the world keeps only a plain pointer. The frames in
// the proxy stay valid.
void PhysicsWorld::Impl::RemoveConstraint(JointProxy& p) {
  if (!p.constraint) return;
  world.removeConstraint(p.constraint.get());
  p.constraint.reset();
  p.a = p.b = nullptr;
}

void PhysicsWorld::Impl::RemoveConstraintsOf(const btRigidBody* rigid) {
  for (auto& j : joints)
    if (j->constraint && (j->a == rigid || j->b == rigid)) RemoveConstraint(*j);
}

// ---- Impl: the step ----

void PhysicsWorld::Impl::Step(float dt) {
  if (!(dt > 0)) return;
  Sync();
  ++stepCount;
  sweptPairs.clear();
  world.stepSimulation(dt, 0);  // no substeps: exactly one step of dt; sweeps after its contacts
  WriteBack();
  ReportTriggers();
  Touch();  // code after the step may move colliders before the next ray
}

// Each continuous collider's shape is swept from its pose at the last step to its
// pose now, against the world as this step's collision detection found it. What
// it meets on the way counts as touching in this step, as if the two had overlapped.
void PhysicsWorld::Impl::Sweep() {
  for (ColliderProxy* p : swept) {
    if (!p->objectInWorld || !p->shape) continue;
    const btTransform to = p->object->getWorldTransform();
    const btTransform from = p->sweptFrom;
    const bool tracked = p->sweptStep != 0 && p->sweptStep + 1 == stepCount;
    p->sweptFrom = to;
    p->sweptStep = stepCount;
    if (!tracked || SameBits(from, to)) continue;
    const btTransform offset(btQuaternion::getIdentity(), ToBt(p->shapeOffset));
    SweptHits hits(*p, sweptPairs);
    world.convexSweepTest(p->shape.get(), from * offset, to * offset, hits);
  }
}

void PhysicsWorld::Impl::WriteBack() {
  // Parents first, so a child's world placement is computed from its parent's new one;
  // bodies of one depth in creation order. Only the setters below write transforms.
  const Transform::ReadPass reading;
  std::vector<WriteBackEntry>& moved = writeBack;
  moved.clear();
  int deepest = 0;
  for (BodyProxy* b : awakeBodies)  // a body in Bullet is always awake
    if (b->inWorld && !b->builtKinematic) {
      moved.push_back({Depth(b->body->transform), false, b});
      deepest = std::max(deepest, moved.back().depth);
    }
  for (int depth = 0; depth <= deepest; ++depth)
    for (WriteBackEntry& e : moved) {
      if (e.depth != depth) continue;
      BodyProxy* p = e.proxy;
      const btRigidBody& b = *p->rigid;
      const btTransform& pose = b.getWorldTransform();
      // A body Bullet left where it was, under a transform no one touched since the
      // last write-back, would be given the same values again.
      e.still = p->backStamp != 0 && p->body->transform->worldStamp() == p->backStamp &&
                std::memcmp(&pose, &p->writtenBack, sizeof pose) == 0;
      if (!e.still) p->body->transform->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      p->body->velocity = FromBt(b.getLinearVelocity());
      p->body->angularVelocity = FromBt(b.getAngularVelocity());
      p->syncedVelocity = p->body->velocity;
      p->syncedAngularVelocity = p->body->angularVelocity;
    }
  // A still body keeps what the last write-back recorded: its ancestors were written
  // before it was found still, so its stamp, and with it its world values, and its
  // Bullet pose are the ones recorded then.
  for (int depth = 0; depth <= deepest; ++depth)
    for (const WriteBackEntry& e : moved) {
      if (e.depth != depth || e.still) continue;
      BodyProxy* p = e.proxy;
      p->writtenPosition = p->body->transform->position();
      p->writtenRotation = p->body->transform->rotation();
      p->agreedStamp = p->backStamp = p->body->transform->worldStamp();
      p->writtenBack = p->rigid->getWorldTransform();
    }
}

void PhysicsWorld::Impl::ReportTriggers() {
  std::vector<ColliderPair>& now = touchingNow;
  now.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (a->hasContactResponse() && b->hasContactResponse()) continue;
    const ColliderProxy* pa = ProxyOf(a);
    const ColliderProxy* pb = ProxyOf(b);
    if (!pa || !pb) continue;
    // A manifold without a point at distance <= 0 is only a near miss of the boxes.
    bool touching = false;
    for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0;
    if (touching) now.push_back(std::minmax(pa->id, pb->id));
  }
  // A pair a sweep met enters now unless it was touching already: a collider that
  // moved out of another along its path leaves it, as it would without the sweep.
  for (const ColliderPair& pair : sweptPairs)
    if (!std::binary_search(overlapping.begin(), overlapping.end(), pair)) now.push_back(pair);
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  // Pairs in id order, as they are delivered.
  std::vector<ColliderPair>& fresh = freshPairs;
  fresh.clear();
  std::set_difference(now.begin(), now.end(), overlapping.begin(), overlapping.end(), std::back_inserter(fresh));
  overlapping.swap(now);
  // Callbacks may switch colliders off, deactivate, move or destroy objects:
  // every delivery checks again that both sides are still there. A delivery may
  // even step the world again, so the fresh pairs are walked from a copy then.
  if (fresh.empty()) return;
  Scratch<ColliderPair> deliver;
  deliver->reserve(pairRoom);  // at its full size from its first use: a fist's sweep may bring many at once
  deliver->assign(fresh.begin(), fresh.end());
  for (const auto& pair : *deliver) Deliver(pair);
}

// Being live is not enough: a collider switched off and on again by a callback is live, but its
// pairs were purged, so they are no longer delivered.
bool PhysicsWorld::Impl::PairAlive(ColliderPair pair) const {
  if (!std::binary_search(overlapping.begin(), overlapping.end(), pair)) return false;
  const ColliderProxy* a = colliders.Find(pair.first);
  const ColliderProxy* b = colliders.Find(pair.second);
  return a && b && ColliderIsLive(*a->collider) && ColliderIsLive(*b->collider);
}

// Tells the side with the smaller id first, then the other. Each side's callbacks go to the
// behaviours on the collider's own object, with the opposite collider as argument.
void PhysicsWorld::Impl::Deliver(ColliderPair pair) {
  for (int side = 0; side < 2; ++side) {
    if (!PairAlive(pair)) return;
    Collider& self = *colliders.Find(side == 0 ? pair.first : pair.second)->collider;
    Collider& other = *colliders.Find(side == 0 ? pair.second : pair.first)->collider;
    Scratch<Behaviour*> targets;  // a callback may add components, or step the world again
    self.gameObject->GetComponents(*targets);
    for (Behaviour* behaviour : *targets) {
      // Tested before the behaviour is touched, since an earlier callback may have destroyed the
      // object that owns it.
      if (!PairAlive(pair)) return;
      if (behaviour->isActiveAndEnabled()) behaviour->OnTriggerEnter(other);
    }
  }
}

// Erasing keeps the remaining pairs in order, which the binary search and the set difference rely
// on.
void PhysicsWorld::Impl::PurgePairs(uint64_t colliderId) {
  std::erase_if(overlapping, [colliderId](const ColliderPair& p) { return p.first == colliderId || p.second == colliderId; });
}

// Brings Bullet up to date if needed and looks for the nearest hit. `hit` is filled only when the
// result is true; on a miss it keeps its old contents.
bool PhysicsWorld::Impl::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                 RaycastHit& hit) {
  const Vector3 dir = Vec3::Normalize(direction);
  if (dir == Vec3::zero || !(maxDistance > 0)) return false;
  // Rays in one frame share a Sync for as long as raySynced stays set; a new frame calls for
  // another.
  if (!raySynced || raySyncFrame != Time::frameCount) {
    Sync();
    raySynced = true;
    raySyncFrame = Time::frameCount;
  }
  // A default, infinite distance becomes 100000 here, which keeps the end point finite.
  const float length = std::min(maxDistance, maxRayLength);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  MaskedClosestRay ray(from, to, layerMask);
  world.rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  // The user pointer cannot be null here, as needsCollision turned such objects away.
  Collider* c = ProxyOf(ray.m_collisionObject)->collider;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.transform = c->transform;
  hit.point = FromBt(ray.m_hitPointWorld);
  hit.normal = Vec3::Normalize(FromBt(ray.m_hitNormalWorld));
  // The fraction runs along the shortened ray, so it is multiplied by `length`: 0.25 on a ray of
  // 100 units is 25.
  hit.distance = ray.m_closestHitFraction * length;
  return true;
}

// ---- PhysicsWorld ----

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject : nullptr; }

namespace {
// Bullet's own heap blocks (broadphase proxies, shapes, constraints, bodies made
// and ended as pooled objects come and go) come from the block pool. Bullet frees
// a block without its size, so the size rides in a header before the block.
constexpr size_t blockHeader = 16;  // keeps the block's alignment
// A request for 100 bytes takes 116, stores 100 at the front and returns the address 16 bytes in.
void* TakeLibraryBlock(size_t size) {
  auto* block = static_cast<unsigned char*>(BlockPool::Take(size + blockHeader));
  *reinterpret_cast<size_t*>(block) = size;
  return block + blockHeader;
}
void GiveLibraryBlock(void* p) {
  if (!p) return;
  unsigned char* block = static_cast<unsigned char*>(p) - blockHeader;
  // Steps back to the header and returns the same total that was taken: the stored size plus the
  // header.
  BlockPool::Give(block, *reinterpret_cast<size_t*>(block) + blockHeader);
}
// Set once, before the first world makes anything in Bullet.
void RouteLibraryBlocks() {
  // A static local is initialised once, so later worlds do not set the allocator again; the comma
  // expression only supplies a value for it.
  static const bool routed = (btAlignedAllocSetCustom(TakeLibraryBlock, GiveLibraryBlock), true);
  (void)routed;
}
}  // namespace

// The comma operator makes sure the routing is in place before Impl creates any Bullet object. A
// block taken from one allocator must not be given back to another.
PhysicsWorld::PhysicsWorld(Scene& scene) : impl_((RouteLibraryBlocks(), std::make_unique<Impl>(scene))) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
// Syncs unconditionally and marks the frame as synced, so that a ray cast straight afterwards does
// not repeat the work.
void PhysicsWorld::SyncTransforms() {
  impl_->Sync();
  impl_->raySynced = true;
  impl_->raySyncFrame = Time::frameCount;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
  return impl_->Raycast(origin, direction, maxDistance, layerMask, hit);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= layerCount || layerB < 0 || layerB >= layerCount) {
    Log::Write(LogLevel::Warning, "Physics: IgnoreLayerCollision(" + std::to_string(layerA) + ", " +
                                      std::to_string(layerB) + ") needs layers 0-31");
    return;
  }
  uint32_t* m = impl_->matrix;
  // Kept to tell whether anything changed: a new matrixVersion makes each synced object and body
  // enter Bullet again, which a repeated call should not cause.
  const uint32_t before[2] = {m[layerA], m[layerB]};
  if (ignore) {
    // Both rows change together. Bullet tests each side's group against the other's mask, and
    // GetIgnoreLayerCollision reads just one row.
    m[layerA] &= ~(1u << layerB);
    m[layerB] &= ~(1u << layerA);
  } else {
    m[layerA] |= 1u << layerB;
    m[layerB] |= 1u << layerA;
  }
  if (before[0] != m[layerA] || before[1] != m[layerB]) {
    ++impl_->matrixVersion;
    impl_->Touch();
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // Layers out of range are reported as not ignored.
  if (layerA < 0 || layerA >= layerCount || layerB < 0 || layerB >= layerCount) return false;
  return (impl_->matrix[layerA] & (1u << layerB)) == 0;
}

int PhysicsWorld::CollisionMask(int layer) const {
  return layer >= 0 && layer < layerCount ? impl_->MaskOf(layer) : 0;
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

// Bodies do not take gravity from Bullet's world; the next Sync compares this value with what each
// was given and sends it to those using gravity.
void PhysicsWorld::SetGravity(Vector3 value) {
  impl_->gravity = value;
  impl_->world.setGravity(ToBt(value));
}

// Counts parked objects too, unlike liveObjectCount.
int PhysicsWorld::objectCount() const { return impl_->world.getNumCollisionObjects(); }
int PhysicsWorld::liveObjectCount() const { return impl_->world.liveCount(); }

void PhysicsWorld::SetSkipInactive(bool skip) { impl_->skipInactive = skip; }

void PhysicsWorld::OnClearing() { impl_->LetGoOfAll(); }

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
  // After the world let go of everything (a scene being cleared) no component has a
  // proxy left to take out.
  if (impl_->colliders.size() == 0 && impl_->bodies.size() == 0 && impl_->joints.size() == 0) return;
  // Joints first (they hold bodies), then bodies, then the colliders they use.
  for (const auto& c : object.components())
    if (auto* j = ComponentAs<Joint>(c.get())) impl_->RemoveJoint(*j);
  for (const auto& c : object.components())
    if (auto* r = ComponentAs<Rigidbody>(c.get())) impl_->RemoveBody(*r);
  for (const auto& c : object.components())
    if (auto* col = ComponentAs<Collider>(c.get())) impl_->RemoveCollider(*col);
}

}  // namespace fl
