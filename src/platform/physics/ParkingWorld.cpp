// ParkingWorld: parked objects at the end of Bullet's object list (see ParkingWorld.h).
#include "platform/physics/ParkingWorld.h"

namespace fl {

namespace {
// A parked object keeps its activation state here until it comes back.
int SavedState(const btCollisionObject& o) { return o.getUserIndex2(); }
}  // namespace

ParkingWorld::ParkingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                           btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  // Bullet made its own island manager; ours walks the live objects only.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
}

ParkingWorld::~ParkingWorld() = default;

void ParkingWorld::SwapSlots(int a, int b) {
  if (a == b) return;
  m_collisionObjects.swap(a, b);
  m_collisionObjects[a]->setWorldArrayIndex(a);
  m_collisionObjects[b]->setWorldArrayIndex(b);
}

void ParkingWorld::Join(btCollisionObject& o, int group, int mask) {
  if (auto* body = btRigidBody::upcast(&o))
    addRigidBody(body, group, mask);
  else
    addCollisionObject(&o, group, mask);
  o.setUserIndex3(-1);  // a new entry's box has no contact margin yet
  // Bullet appends; the new object belongs at the end of the live ones.
  SwapSlots(o.getWorldArrayIndex(), liveCount() - 1);
}

void ParkingWorld::RemoveBroadphase(btCollisionObject& o) {
  if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
    getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher1);
    getBroadphase()->destroyProxy(proxy, m_dispatcher1);
    o.setBroadphaseHandle(nullptr);
  }
}

void ParkingWorld::AddBroadphase(btCollisionObject& o, int group, int mask) {
  o.setUserIndex3(-1);  // a new entry's box has no contact margin yet
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  o.setBroadphaseHandle(getBroadphase()->createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o, group, mask,
                                                     m_dispatcher1));
}

void ParkingWorld::Park(btCollisionObject& o) {
  if (o.getWorldArrayIndex() < 0 || IsParked(o)) return;
  // What removeRigidBody / removeCollisionObject do, but the object stays listed:
  // a removal moves the last live object into its slot, and so does parking.
  if (auto* body = btRigidBody::upcast(&o)) m_nonStaticRigidBodies.remove(body);
  RemoveBroadphase(o);
  SwapSlots(o.getWorldArrayIndex(), liveCount() - 1);
  ++parked_;
  o.setUserIndex2(o.getActivationState());
  o.forceActivationState(DISABLE_SIMULATION);
}

void ParkingWorld::Unpark(btCollisionObject& o, int group, int mask) {
  if (!IsParked(o)) return;
  // What addRigidBody / addCollisionObject do: the object comes last among the live.
  SwapSlots(o.getWorldArrayIndex(), liveCount());
  --parked_;
  // The caller may have set a state for its return (a rebuilt body does).
  if (o.getActivationState() == DISABLE_SIMULATION) o.forceActivationState(SavedState(o));
  if (auto* body = btRigidBody::upcast(&o)) {
    if (!body->isStaticOrKinematicObject() && !(body->getFlags() & BT_DISABLE_WORLD_GRAVITY))
      body->setGravity(m_gravity);
    if (!body->isStaticObject())
      m_nonStaticRigidBodies.push_back(body);
    else
      body->setActivationState(ISLAND_SLEEPING);
  }
  AddBroadphase(o, group, mask);
}

void ParkingWorld::Evict(btCollisionObject& o) {
  const int at = o.getWorldArrayIndex();
  if (at < 0) return;
  if (IsParked(o)) {
    --parked_;
  } else {
    // A live object leaves as if no parked one were listed: the last live object
    // takes its slot.
    SwapSlots(at, liveCount() - 1);
  }
  SwapSlots(o.getWorldArrayIndex(), getNumCollisionObjects() - 1);
  removeCollisionObject(&o);  // the last entry: nothing else moves
}

bool ParkingWorld::IsParked(const btCollisionObject& o) const {
  const int at = o.getWorldArrayIndex();
  return at >= 0 && at >= liveCount();
}

void ParkingWorld::UpdateBox(btCollisionObject& o) {
  if (o.isStaticOrKinematicObject() && SetStillBox(o)) return;
  updateSingleAabb(&o);
}

// updateSingleAabb for a static or kinematic object (no swept box), noting that its
// box now matches its pose. False, with the box marked unknown and not set, for a box
// Bullet would refuse (its own update then reports it).
bool ParkingWorld::SetStillBox(btCollisionObject& o) {
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= margin;
  hi += margin;
  if (!o.isStaticObject() && !((hi - lo).length2() < btScalar(1e12))) {
    o.setUserIndex3(-1);
    return false;
  }
  m_broadphasePairCache->setAabb(o.getBroadphaseHandle(), lo, hi, m_dispatcher1);
  o.setUserIndex3(boxPass_);
  return true;
}

// Static and kinematic objects are awake in every step, and only the scene sync
// moves them (UpdateBox then sets their box). One whose box was set since the last
// step is left as it is: another setAabb with the same box would only move its
// entry within the broadphase's list of entries updated this step, and that list's
// order matters only to entries that then go a whole step without an update, which
// an object awake in every step never does. One whose box was set in an earlier
// step from the pose it still has gets the same box again without working it out.
void ParkingWorld::updateAabbs() {
  const int live = liveCount();
  for (int i = 0; i < live; ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
    if (!o->isStaticOrKinematicObject()) {
      updateSingleAabb(o);
      continue;
    }
    const int set = o->getUserIndex3();
    if (set == boxPass_) continue;
    if (set >= 0) {
      btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
      m_broadphasePairCache->setAabb(proxy, lo, hi, m_dispatcher1);
      o->setUserIndex3(boxPass_);
    } else if (!SetStillBox(*o)) {
      updateSingleAabb(o);
    }
  }
  ++boxPass_;
}

// A kinematic body's velocity, worked out from how far it moved since the last step,
// is read only by the solver, and only for a body in a contact (not a trigger's) or
// in a joint with a moving body. The step's work is done once its contacts are known: such bodies get
// Bullet's own saveKinematicState, the others only the pose their next velocity is
// measured from. Nothing between here and there reads either (collision detection
// uses poses, and a kinematic box is never swept), and the rest of an animated
// figure's bones touch nothing.
void ParkingWorld::saveKinematicState(btScalar timeStep) {
  kinematicStep_ = timeStep;
  kinematicPending_ = true;
}

void ParkingWorld::performDiscreteCollisionDetection() {
  btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  if (afterContacts) afterContacts();
}

void ParkingWorld::calculateSimulationIslands() {
  if (kinematicPending_) SaveKinematicVelocities();
  btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void ParkingWorld::SaveKinematicVelocities() {
  kinematicPending_ = false;
  ++kinematicPass_;
  // The solver takes a contact only with a response (no trigger) and a moving side,
  // as Bullet's needsResponse has it, and a joint only with a moving side.
  const auto mark = [this](const btCollisionObject* a, const btCollisionObject* b) {
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return;
    if (a->isKinematicObject()) const_cast<btCollisionObject*>(a)->setUserIndex(kinematicPass_);
    if (b->isKinematicObject()) const_cast<btCollisionObject*>(b)->setUserIndex(kinematicPass_);
  };
  const auto markContact = [&](const btPersistentManifold* m) {
    if (m->getBody0()->hasContactResponse() && m->getBody1()->hasContactResponse()) mark(m->getBody0(), m->getBody1());
  };
  for (int i = 0, n = m_dispatcher1->getNumManifolds(); i < n; ++i) markContact(m_dispatcher1->getManifoldByIndexInternal(i));
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) markContact(m_predictiveManifolds[i]);
  for (int i = 0; i < m_constraints.size(); ++i)
    mark(&m_constraints[i]->getRigidBodyA(), &m_constraints[i]->getRigidBodyB());
  const int live = liveCount();
  for (int i = 0; i < live; ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
    if (body->getUserIndex() == kinematicPass_)
      body->saveKinematicState(kinematicStep_);
    else
      body->setInterpolationWorldTransform(body->getWorldTransform());
  }
}

namespace {
bool IsZero(const btVector3& v) { return v.x() == 0 && v.y() == 0 && v.z() == 0; }
}  // namespace

// A sleeping body at rest is skipped: damping would leave its zero velocities as they
// are (bodies here never use Bullet's additional damping), and the predicted pose,
// its interpolation transform, is read by nothing while it sleeps (its box is not
// updated then). A body woken before a step is awake here and predicted as usual;
// one woken by its island during a step has its interpolation transform set when
// it is integrated, before anything reads it. Ragdolls of a level lie asleep by the
// dozen, and each prediction turns a matrix into a quaternion and back.
void ParkingWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    if (body->getActivationState() == ISLAND_SLEEPING && IsZero(body->getLinearVelocity()) &&
        IsZero(body->getAngularVelocity()))
      continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

// Bullet predicts every awake body's motion again here but uses it only for bodies
// with a continuous-collision threshold; no body of ours has one, so each just gets
// its hit fraction reset. A body that has one gets Bullet's own treatment, in order.
void ParkingWorld::createPredictiveContacts(btScalar timeStep) {
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0)
      createPredictiveContactsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
    else
      m_nonStaticRigidBodies[i]->setHitFraction(1);
  }
}

// The union of islands has an entry per live moving body; room for several hundred
// (forty autoplayed level-81 levels solve at most about 150 bodies at once), so a
// step with more of them than any before allocates nothing.
ParkingWorld::LiveIslands::LiveIslands(const ParkingWorld& world) : world_(world) {
  constexpr int movingBodies = 512;
  getUnionFind().allocate(movingBodies);  // sized, then emptied: the room stays
  getUnionFind().allocate(0);
}

// The two walks of Bullet's island manager (with its static-island optimisation),
// over the live objects: a parked one takes no island index.
void ParkingWorld::LiveIslands::updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) {
  const btCollisionObjectArray& objects = colWorld->getCollisionObjectArray();
  const int live = world_.liveCount();
  int index = 0;
  for (int i = 0; i < live; ++i) {
    btCollisionObject* o = objects[i];
    if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
    o->setCompanionId(-1);
    o->setHitFraction(1);
  }
  initUnionFind(index);
  findUnions(dispatcher, colWorld);
}

void ParkingWorld::LiveIslands::storeIslandActivationState(btCollisionWorld* colWorld) {
  const btCollisionObjectArray& objects = colWorld->getCollisionObjectArray();
  const int live = world_.liveCount();
  int index = 0;
  for (int i = 0; i < live; ++i) {
    btCollisionObject* o = objects[i];
    if (!o->isStaticOrKinematicObject()) {
      o->setIslandTag(getUnionFind().find(index));
      getUnionFind().getElement(index).m_sz = i;
      o->setCompanionId(-1);
      ++index;
    } else {
      o->setIslandTag(-1);
      o->setCompanionId(-2);
    }
  }
}

}  // namespace fl
