// The Bullet world of PhysicsWorld: a discrete dynamics world that can park an
// object instead of removing it. A parked object stays in the world's object list,
// past every live one, with no broadphase entry and simulation disabled; the steps
// walk only the live part of the list, so a parked object costs a step nothing.
// Parking and unparking leave the live objects in exactly the order and state a
// removal and a fresh add would, so results do not depend on which was done.
// Only the physics module's own .cpp files see it (game code never sees Bullet).
//
// What of Bullet's internals the adapter relies on, and why (Bullet 3.24, checked
// when configuring: cmake/BulletVersion.cmake; test_physics's BulletInternals cases
// fail when one of these changes):
// - The order of a step (stepSimulation, then internalSingleStepSimulation):
//   saveKinematicState before the substeps; predictUnconstraintMotion,
//   createPredictiveContacts, performDiscreteCollisionDetection (whose updateAabbs
//   sets the boxes), calculateSimulationIslands, solveConstraints,
//   integrateTransforms, updateActivationState. All are virtual; this world
//   overrides five of them, and its kinematic velocities wait from
//   saveKinematicState until calculateSimulationIslands, when the contacts are known.
// - Those overrides redo Bullet's own bodies over the live objects, with only work
//   whose result nothing reads left out: updateAabbs and updateSingleAabb's box
//   (the shape's box widened by gContactBreakingThreshold; a moving object's box of
//   length2 1e12 or more refused), predictUnconstraintMotion (damping, then the
//   predicted pose), createPredictiveContacts (only bodies with a continuous-
//   collision threshold get contacts), the island manager's two walks
//   (updateActivationState, storeIslandActivationState with the static-island
//   optimisation, the union-find element's m_sz holding the object's index for
//   buildIslands). The results must match Bullet's own world bit for bit.
// - The protected state of btDiscreteDynamicsWorld and btCollisionWorld that parking
//   edits as addRigidBody and removeRigidBody would: m_collisionObjects and each
//   object's world array index (an add appends; a removal moves the last object
//   into the freed slot), m_nonStaticRigidBodies, m_gravity (an add gives a moving
//   body the world's gravity unless it has its own; a static one sleeps), the
//   broadphase proxy made and destroyed with the pair cache cleaned, m_constraints,
//   m_predictiveManifolds, m_dispatcher1, m_broadphasePairCache.
// - m_islandManager and m_ownsIslandManager: the world's own island manager is made
//   with btAlignedAlloc and placement new, so it is ended and freed that way here
//   and ours put in its place, which the world then does not free.
// - User indices 1 to 3 of a collision object are ours: Bullet reads none of them
//   (index 2 keeps a parked object's activation state, 3 its box's pass, 1 a
//   kinematic body's contact pass).
// - PhysicsWorld.cpp: btAlignedAllocSetCustom routes every Bullet block through one
//   allocation and one free function (the free given the pointer the allocation
//   returned, no size), so Bullet's blocks come from the block pool; the solver's
//   pools (btSequentialImpulseConstraintSolver's m_tmpSolverBodyPool and the rest),
//   reserved once, keep their room from step to step, so a step allocates nothing.
#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <functional>

namespace fl {

class ParkingWorld : public btDiscreteDynamicsWorld {
 public:
  ParkingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
               btCollisionConfiguration* configuration);
  ~ParkingWorld() override;
  ParkingWorld(const ParkingWorld&) = delete;
  ParkingWorld& operator=(const ParkingWorld&) = delete;

  // A new object joins, as addCollisionObject (or addRigidBody for a body) would.
  void Join(btCollisionObject& o, int group, int mask);
  // Leaves the simulation as a removal would, and stays in the list.
  void Park(btCollisionObject& o);
  // A parked object comes back as a fresh add would, with its group and mask.
  void Unpark(btCollisionObject& o, int group, int mask);
  // Out of the world for good, parked or not.
  void Evict(btCollisionObject& o);
  bool IsParked(const btCollisionObject& o) const;
  // After the world transform of a live object was set: its broadphase box follows,
  // as updateSingleAabb would have it.
  void UpdateBox(btCollisionObject& o);

  int liveCount() const { return getNumCollisionObjects() - parked_; }
  int parkedCount() const { return parked_; }

  // Bullet's own walks over the object list, over the live part only.
  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;
  // Bullet's prediction and predictive contacts, without the work whose result no
  // one reads (see the .cpp); every value Bullet uses comes out the same.
  void calculateSimulationIslands() override;
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  // Bullet's collision detection, then `afterContacts`: the step's poses, boxes and
  // contacts are known there, and nothing has been solved or moved yet.
  void performDiscreteCollisionDetection() override;

  std::function<void()> afterContacts;

 private:
  // Island bookkeeping over the live part of the list only.
  class LiveIslands : public btSimulationIslandManager {
   public:
    explicit LiveIslands(const ParkingWorld& world);
    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* colWorld) override;

   private:
    const ParkingWorld& world_;
  };

  bool SetStillBox(btCollisionObject& o);
  void SaveKinematicVelocities();
  void SwapSlots(int a, int b);
  void AddBroadphase(btCollisionObject& o, int group, int mask);
  void RemoveBroadphase(btCollisionObject& o);

  LiveIslands islands_{*this};
  int parked_ = 0;  // the last parked_ entries of the object list
  // Counts the box updates of the steps. A static or kinematic object's user index 3
  // is the count at which its box was last worked out from its pose, or -1 when its
  // box is not known to be one updateSingleAabb gave (a new broadphase entry).
  int boxPass_ = 0;
  // saveKinematicState's work waits for the step's contacts; a kinematic body's user
  // index is the step count at which it was found in a contact or a moving joint.
  bool kinematicPending_ = false;
  btScalar kinematicStep_ = 0;
  int kinematicPass_ = 0;
};

}  // namespace fl
