// The Bullet side of PhysicsWorld, shared by the physics module's own .cpp files
// only (game code never sees Bullet). The components keep pointers to their proxy
// here; the world owns the proxies and every Bullet object.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/ParkingWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace fl {

// A collider's shape and, when no Rigidbody on its object drives it, its own
// Bullet object that follows the transform.
struct ColliderProxy {
  Collider* collider = nullptr;
  uint64_t id = 0;
  bool awake = true;                             // in the world's awake list (see Impl)
  bool sphere = false;                           // else a box
  Rigidbody* attached = nullptr;                 // the body it moves with, found again when the hierarchy changed
  uint64_t attachedVersion = 0;                  // the scene's hierarchy version `attached` was found at
  std::unique_ptr<btConvexInternalShape> shape;  // in world scale
  std::unique_ptr<btCompoundShape> compound;     // wraps `shape` when the centre is off the origin
  int shapeGeneration = 0;                       // bumped on every rebuild of the shape
  Vector3 shapeDims{-1, -1, -1};                 // scaled half extents (box) or radius in x (sphere)
  Vector3 shapeOffset{0, 0, 0};                  // scaled centre
  // What the shape was last found to fit: the collider's size (radius in x) and
  // centre and the transform's scale stamp.
  bool shapeFits = false;
  uint64_t fitScaleStamp = 0;
  Vector3 fitSize{0, 0, 0};
  Vector3 fitCenter{0, 0, 0};
  std::unique_ptr<btCollisionObject> object;     // the follower object
  bool objectInWorld = false;                    // live in the world (else parked there, or never added)
  int objectLayer = -1;
  bool objectTrigger = false;
  uint32_t objectMatrixVersion = 0;
  int objectShapeGeneration = -1;
  uint64_t objectStamp = 0;  // the transform's world stamp the follower's pose was taken at
  // A continuous collider's follower pose at the end of step `sweptStep` (0: none
  // yet, or it left the world since): where the next step's sweep starts.
  btTransform sweptFrom;
  uint64_t sweptStep = 0;

  btCollisionShape* OuterShape() const {
    return compound ? static_cast<btCollisionShape*>(compound.get()) : shape.get();
  }
};

// A Rigidbody's Bullet body. Its shape is the first live collider on its object
// (the "primary"), or a small shape that touches nothing when it has none.
struct BodyProxy {
  Rigidbody* body = nullptr;
  uint64_t id = 0;
  bool awake = true;
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btSphereShape> fallbackShape;
  bool inWorld = false;  // live in the world (else parked there, or never added)
  Collider* primary = nullptr;  // chosen each sync
  std::vector<Collider*> ownColliders;  // the colliders on the body's object, in order, as of ownVersion
  uint64_t ownVersion = 0;
  // The configuration the body was added with; any change re-adds it.
  Collider* builtPrimary = nullptr;
  btCollisionShape* builtShape = nullptr;
  int builtShapeGeneration = -1;
  bool builtKinematic = false;
  int builtLayer = -1;
  bool builtTrigger = false;
  uint32_t builtMatrixVersion = 0;
  // The parameters last given to Bullet.
  float appliedMass = -1;
  float appliedDrag = -1;
  float appliedAngularDrag = -1;
  int appliedConstraints = -1;
  bool appliedGravity = false;
  Vector3 appliedGravityVector{0, 0, 0};
  // What the last write-back left, so changes made by code since are noticed.
  Vector3 syncedVelocity{0, 0, 0};
  Vector3 syncedAngularVelocity{0, 0, 0};
  Vector3 writtenPosition{0, 0, 0};
  Quaternion writtenRotation{1, 0, 0, 0};
  bool written = false;
  // The transform's world stamp when the body and its transform last agreed (0: not
  // known): a transform still at it has nothing new for Bullet.
  uint64_t agreedStamp = 0;
  // The stamp after the last write-back and the Bullet pose written then: a body
  // still at both has nothing new for its transform.
  uint64_t backStamp = 0;
  btTransform writtenBack;
};

struct JointProxy {
  Joint* joint = nullptr;
  HingeJoint* hinge = nullptr;     // the joint's kind, one of the two (found once)
  ConeTwistJoint* cone = nullptr;
  bool awake = true;
  Rigidbody* own = nullptr;  // the first Rigidbody on the joint's object, once it has one (it stays until the object goes)
  uint64_t id = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  btRigidBody* a = nullptr;
  btRigidBody* b = nullptr;
  // Frames fixed at first creation (the rest pose) and reused when the bodies are re-added.
  bool framesValid = false;
  btTransform frameA;
  btTransform frameB;
  Rigidbody* framesConnected = nullptr;
  Vector3 framesAnchor{0, 0, 0};
  Vector3 framesAxis{0, 0, 0};
  bool framesCollision = false;
  // Limits last given to Bullet.
  Vector3 appliedLimits{-1, -1, -1};
  bool appliedUseLimits = false;
  bool warnedNoBody = false;
};

// Skips narrow phase work Bullet does not need while keeping every pair with a
// trigger in it (a trigger overlaps sleeping and static objects too).
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// The constraint solver with its working lists sized up front for a busy level
// (every figure of a fight falling at once), so that a step which solves more than
// any before it still allocates nothing. Sizes only: the solving is Bullet's own.
class ReservedSolver : public btSequentialImpulseConstraintSolver {
 public:
  ReservedSolver();
};

// Proxies in creation order (ids only grow), kept dense because every step walks
// them; found by id with a binary search.
template <class P> class ProxyList {
 public:
  using Items = std::vector<std::unique_ptr<P>>;
  void Add(std::unique_ptr<P> p) { items_.push_back(std::move(p)); }
  void Clear() { items_.clear(); }
  void Erase(uint64_t id) {
    auto it = Lower(id);
    if (it != items_.end() && (*it)->id == id) items_.erase(it);
  }
  P* Find(uint64_t id) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), id, [](const std::unique_ptr<P>& p, uint64_t v) { return p->id < v; });
    return it != items_.end() && (*it)->id == id ? it->get() : nullptr;
  }
  typename Items::iterator begin() { return items_.begin(); }
  typename Items::iterator end() { return items_.end(); }
  size_t size() const { return items_.size(); }

 private:
  typename Items::iterator Lower(uint64_t id) {
    return std::lower_bound(items_.begin(), items_.end(), id, [](const std::unique_ptr<P>& p, uint64_t v) { return p->id < v; });
  }
  Items items_;
};

using ColliderPair = std::pair<uint64_t, uint64_t>;  // collider ids, lower first

// The proxies a step must look at, in creation order. A proxy whose object is
// inactive (or, for a collider, switched off) has nothing left to do once one sync
// has seen it so: it leaves the list then, and comes back when its object is
// switched on again. Pools hold most figures inactive; a step costs them nothing.
template <class P> class AwakeList {
 public:
  void Add(P* p) {  // a new proxy has the highest id
    p->awake = true;
    items_.push_back(p);
  }
  void Wake(P* p) {
    if (p->awake) return;
    p->awake = true;
    items_.insert(std::lower_bound(items_.begin(), items_.end(), p, ById), p);
  }
  void Remove(P* p) {
    if (!p->awake) return;
    auto it = std::lower_bound(items_.begin(), items_.end(), p, ById);
    if (it != items_.end() && *it == p) items_.erase(it);
    p->awake = false;
  }
  // After a walk: the proxies marked asleep during it leave the list.
  void DropSleepers() {
    std::erase_if(items_, [](const P* p) { return !p->awake; });
  }
  typename std::vector<P*>::iterator begin() { return items_.begin(); }
  typename std::vector<P*>::iterator end() { return items_.end(); }
  size_t size() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  static bool ById(const P* a, const P* b) { return a->id < b->id; }
  std::vector<P*> items_;
};

struct PhysicsWorld::Impl {
  // Bullet's contact and pair-algorithm pools start at 4096 entries each (about four
  // megabytes); a level keeps a few dozen contacts at a time. Past the pool Bullet
  // takes memory from the heap, so a busier scene still works the same.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  explicit Impl(Scene& scene);
  ~Impl();
  // Every proxy goes and its component is told (the scene is being cleared).
  void LetGoOfAll();

  Scene& scene;
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  FilteringDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  ReservedSolver solver;
  // Objects of inactive scene objects stay in it, parked (see ParkingWorld.h).
  ParkingWorld world{&dispatcher, &broadphase, &solver, &configuration};
  Vector3 gravity{0, -9.81f, 0};

  uint32_t matrix[PhysicsWorld::layerCount];  // bit b of matrix[a]: layers a and b collide
  uint32_t matrixVersion = 1;

  uint64_t nextId = 1;
  ProxyList<ColliderProxy> colliders;
  ProxyList<BodyProxy> bodies;
  ProxyList<JointProxy> joints;
  AwakeList<ColliderProxy> awakeColliders;
  AwakeList<BodyProxy> awakeBodies;
  AwakeList<JointProxy> awakeJoints;
  bool skipInactive = true;  // false: nothing is ever put to sleep (a check)
  std::vector<ColliderPair> overlapping;  // trigger pairs touching after the last step, sorted
  // Scratch lists of the step, kept so that a steady step allocates nothing.
  std::vector<ColliderPair> touchingNow;
  std::vector<ColliderPair> freshPairs;
  // Continuous colliders live as of the last sync, and the pairs their sweeps met in
  // this step (see Sweep).
  std::vector<ColliderProxy*> swept;
  std::vector<ColliderPair> sweptPairs;
  uint64_t stepCount = 0;  // steps taken, the current one included
  struct WriteBackEntry {
    int depth;    // in the hierarchy: parents are written first
    bool still;   // Bullet left it where the last write-back put it
    BodyProxy* proxy;
  };
  std::vector<WriteBackEntry> writeBack;
  std::vector<BodyProxy*> bodiesOn;
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // freed once nothing in the world uses them
  // Rays sync the world once per frame: set after a ray's sync, cleared by a step
  // and by anything joining the world.
  bool raySynced = false;
  long raySyncFrame = -1;
  void Touch() { raySynced = false; }

  // Registration, called by the components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderLeft(Collider& c);  // disabled or out of the active hierarchy
  void AddBody(Rigidbody& r);
  void RemoveBody(Rigidbody& r);
  void BodyLeft(Rigidbody& r);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  void JointLeft(Joint& j);
  // An object was switched on or a collider enabled: its proxies are stepped again.
  void WakeCollider(Collider& c);
  void WakeBody(Rigidbody& r);
  void WakeJoint(Joint& j);

  // The step.
  void Sync();
  void Step(float dt);
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit);

  int MaskOf(int layer) const;
  // The proxies of the Rigidbodies on `o` (a scratch list, valid until the next call).
  const std::vector<BodyProxy*>& BodiesOn(const GameObject& o);

 private:
  void SyncShape(ColliderProxy& p);
  void SyncFollower(ColliderProxy& p, bool follower);
  void SyncBody(BodyProxy& p);
  void RebuildBody(BodyProxy& p, btCollisionShape* shape, bool trigger);
  void ApplyBodyParameters(BodyProxy& p);
  void SyncJoint(JointProxy& p);
  void TakeBodyOut(BodyProxy& p);
  void Enter(btCollisionObject& o, int group, int mask);  // back from parking, or new
  void RemoveConstraint(JointProxy& p);
  void RemoveConstraintsOf(const btRigidBody* rigid);
  void Sweep();
  void WriteBack();
  void ReportTriggers();
  void PurgePairs(uint64_t colliderId);
  void Deliver(ColliderPair pair);
  bool PairAlive(ColliderPair pair) const;
};

// Enabled, on an active object, not being destroyed: in the world and seen by rays.
inline bool ColliderIsLive(const Collider& c) {
  return c.enabled() && c.gameObject && c.gameObject->activeInHierarchy() && !c.gameObject->destroyed();
}

// Conversions between the engine's math and Bullet's.
inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace fl
