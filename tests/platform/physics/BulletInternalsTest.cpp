// What the physics adapter relies on in Bullet's internals (the list in
// platform/physics/ParkingWorld.h), checked on the Bullet this build links: a Bullet
// upgrade that changes one of them fails here rather than in a level's physics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BulletWorld.h"
#include "platform/physics/ParkingWorld.h"

namespace fl {
namespace {

// A dispatcher, broadphase, solver and configuration for one world.
struct Parts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
};

// The step's functions in the order Bullet calls them, over ParkingWorld's own.
class RecordingWorld : public ParkingWorld {
 public:
  explicit RecordingWorld(Parts& p) : ParkingWorld(&p.dispatcher, &p.broadphase, &p.solver, &p.configuration) {}
  std::vector<std::string> calls;
  void saveKinematicState(btScalar t) override { calls.push_back("saveKinematicState"), ParkingWorld::saveKinematicState(t); }
  void internalSingleStepSimulation(btScalar t) override {
    calls.push_back("internalSingleStepSimulation");
    ParkingWorld::internalSingleStepSimulation(t);
  }
  void predictUnconstraintMotion(btScalar t) override {
    calls.push_back("predictUnconstraintMotion");
    ParkingWorld::predictUnconstraintMotion(t);
  }
  void createPredictiveContacts(btScalar t) override {
    calls.push_back("createPredictiveContacts");
    ParkingWorld::createPredictiveContacts(t);
  }
  void performDiscreteCollisionDetection() override {
    calls.push_back("performDiscreteCollisionDetection");
    ParkingWorld::performDiscreteCollisionDetection();
  }
  void updateAabbs() override { calls.push_back("updateAabbs"), ParkingWorld::updateAabbs(); }
  void calculateSimulationIslands() override {
    calls.push_back("calculateSimulationIslands");
    ParkingWorld::calculateSimulationIslands();
  }
  void solveConstraints(btContactSolverInfo& info) override {
    calls.push_back("solveConstraints");
    ParkingWorld::solveConstraints(info);
  }
  void integrateTransforms(btScalar t) override { calls.push_back("integrateTransforms"), ParkingWorld::integrateTransforms(t); }
  void updateActivationState(btScalar t) override {
    calls.push_back("updateActivationState");
    ParkingWorld::updateActivationState(t);
  }
};

TEST(BulletInternals, AStepCallsItsPartsInTheOrderTheParkingWorldWaitsOn) {
  Parts parts;
  RecordingWorld world(parts);
  btSphereShape shape(0.5f);
  btRigidBody body(1, nullptr, &shape, btVector3(0.1f, 0.1f, 0.1f));
  world.Join(body, 1, -1);
  world.calls.clear();
  world.stepSimulation(1.0f / 60, 0);
  EXPECT_EQ(world.calls, (std::vector<std::string>{"saveKinematicState", "internalSingleStepSimulation",
                                                   "predictUnconstraintMotion", "createPredictiveContacts",
                                                   "performDiscreteCollisionDetection", "updateAabbs",
                                                   "calculateSimulationIslands", "solveConstraints",
                                                   "integrateTransforms", "updateActivationState"}));
  world.Evict(body);
}

TEST(BulletInternals, AnAddAppendsAndARemovalMovesTheLastObjectIntoTheSlot) {
  // What Join, Park and Evict keep to, on Bullet's own world.
  Parts parts;
  btDiscreteDynamicsWorld world(&parts.dispatcher, &parts.broadphase, &parts.solver, &parts.configuration);
  btBoxShape shape(btVector3(1, 1, 1));
  btCollisionObject objects[4];
  for (btCollisionObject& o : objects) {
    o.setCollisionShape(&shape);
    world.addCollisionObject(&o);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(objects[i].getWorldArrayIndex(), i);
  world.removeCollisionObject(&objects[1]);
  const btCollisionObjectArray& list = world.getCollisionObjectArray();
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0], &objects[0]);
  EXPECT_EQ(list[1], &objects[3]);
  EXPECT_EQ(list[2], &objects[2]);
  EXPECT_EQ(objects[3].getWorldArrayIndex(), 1);
  EXPECT_EQ(objects[1].getWorldArrayIndex(), -1);
  for (btCollisionObject* o : {&objects[0], &objects[2], &objects[3]}) world.removeCollisionObject(o);
}

// One object's box, set by ParkingWorld::UpdateBox and by Bullet's updateSingleAabb
// on a twin: the same box, and the same refusal of a moving object's box too large.
struct BoxCase {
  const char* name;
  int flags;          // btCollisionObject::CF_*
  float halfExtent;
};

class BoxRule : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxRule, TheParkingWorldSetsTheBoxBulletWould) {
  const BoxCase& c = GetParam();
  Parts ours, theirs;
  ParkingWorld parking(&ours.dispatcher, &ours.broadphase, &ours.solver, &ours.configuration);
  btDiscreteDynamicsWorld plain(&theirs.dispatcher, &theirs.broadphase, &theirs.solver, &theirs.configuration);
  btBoxShape shape(btVector3(c.halfExtent, c.halfExtent * 0.5f, c.halfExtent * 0.25f));
  btCollisionObject a, b;
  for (btCollisionObject* o : {&a, &b}) {
    o->setCollisionShape(&shape);
    o->setCollisionFlags(c.flags);
    o->setWorldTransform(btTransform(btQuaternion(0.3f, 0.2f, 0.1f), btVector3(1.5f, -2, 3.25f)));
  }
  parking.Join(a, 1, -1);
  plain.addCollisionObject(&b, 1, -1);
  const btTransform moved(btQuaternion(0.1f, 0.7f, 0.2f), btVector3(-4, 2.5f, 0.75f));
  a.setWorldTransform(moved);
  b.setWorldTransform(moved);
  parking.UpdateBox(a);
  plain.updateSingleAabb(&b);
  EXPECT_EQ(a.getActivationState(), b.getActivationState());
  const btBroadphaseProxy* pa = a.getBroadphaseHandle();
  const btBroadphaseProxy* pb = b.getBroadphaseHandle();
  EXPECT_EQ(std::memcmp(&pa->m_aabbMin, &pb->m_aabbMin, sizeof(btVector3)), 0);
  EXPECT_EQ(std::memcmp(&pa->m_aabbMax, &pb->m_aabbMax, sizeof(btVector3)), 0);
  parking.Evict(a);
  plain.removeCollisionObject(&b);
}

INSTANTIATE_TEST_SUITE_P(Objects, BoxRule,
                         ::testing::Values(BoxCase{"Static", btCollisionObject::CF_STATIC_OBJECT, 2},
                                           BoxCase{"Kinematic", btCollisionObject::CF_KINEMATIC_OBJECT, 2},
                                           BoxCase{"KinematicTooLarge", btCollisionObject::CF_KINEMATIC_OBJECT, 1e6f},
                                           BoxCase{"StaticHuge", btCollisionObject::CF_STATIC_OBJECT, 1e6f}),
                         [](const ::testing::TestParamInfo<BoxCase>& testCase) { return std::string(testCase.param.name); });

// A scene played on Bullet's own world and on the parking world, body for body: a
// ground, a kinematic paddle sweeping through a pile of boxes and balls, a body
// hinged to the paddle, bodies that fall asleep, one parked (removed) for a while
// and one parked for good. Every moving body's pose, velocities and activation
// state must be the same bits in both, step after step.
struct Scene {
  Parts parts;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  ParkingWorld* parking = nullptr;  // the same world, when it is the parking one
  btBoxShape groundShape{btVector3(20, 1, 20)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape ballShape{0.4f};
  btBoxShape paddleShape{btVector3(0.3f, 1, 3)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;  // 0 ground, 1 paddle, then the moving ones
  std::unique_ptr<btHingeConstraint> hinge;

  explicit Scene(bool parks) {
    if (parks) {
      auto w = std::make_unique<ParkingWorld>(&parts.dispatcher, &parts.broadphase, &parts.solver, &parts.configuration);
      parking = w.get();
      world = std::move(w);
    } else {
      world = std::make_unique<btDiscreteDynamicsWorld>(&parts.dispatcher, &parts.broadphase, &parts.solver,
                                                        &parts.configuration);
    }
    world->setGravity(btVector3(0, -9.81f, 0));
    world->setForceUpdateAllAabbs(false);  // as PhysicsWorld has it
    Add(0, groundShape, {0, -1, 0});
    btRigidBody& paddle = Add(0, paddleShape, {-6, 1, 0});
    paddle.setCollisionFlags(paddle.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    paddle.setActivationState(DISABLE_DEACTIVATION);
    for (int i = 0; i < 10; ++i)
      Add(1, i % 3 == 0 ? static_cast<btCollisionShape&>(ballShape) : boxShape,
          {static_cast<float>(i % 4) - 1.5f, 0.5f + 1.1f * static_cast<float>(i / 4), 0.3f * static_cast<float>(i % 3)});
    btRigidBody& swing = Add(1, boxShape, {-6, 3.5f, 0});
    hinge = std::make_unique<btHingeConstraint>(paddle, swing, btVector3(0, 1.2f, 0), btVector3(0, -1, 0),
                                                btVector3(0, 0, 1), btVector3(0, 0, 1));
    world->addConstraint(hinge.get(), true);
    for (auto& b : bodies) Join(*b);
  }
  ~Scene() {
    world->removeConstraint(hinge.get());
    for (auto& b : bodies)
      if (b->getWorldArrayIndex() >= 0) {
        if (parking)
          parking->Evict(*b);
        else
          world->removeRigidBody(b.get());
      }
  }

  btRigidBody& Add(float mass, btCollisionShape& shape, btVector3 at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = 0.6f;
    info.m_linearDamping = 0.05f;
    info.m_angularDamping = 0.1f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    return *bodies.back();
  }
  void Join(btRigidBody& b) {
    if (parking)
      parking->Join(b, 1, -1);
    else
      world->addRigidBody(&b, 1, -1);
  }
  // Parked in the one world, removed from the other, and back as a fresh add.
  void Leave(btRigidBody& b) {
    if (parking)
      parking->Park(b);
    else
      world->removeRigidBody(&b);
  }
  void Return(btRigidBody& b) {
    if (parking)
      parking->Unpark(b, 1, -1);
    else
      world->addRigidBody(&b, 1, -1);
  }

  void Step(int step) {
    // The paddle sweeps across the pile and back; the scene sync sets its box.
    btRigidBody& paddle = *bodies[1];
    btTransform t = paddle.getWorldTransform();
    t.setOrigin(btVector3(-6 + 6 * std::sin(step * 0.02f), 1, 0));
    paddle.setWorldTransform(t);
    if (parking) parking->UpdateBox(paddle);
    if (step == 30) Leave(*bodies[5]);
    if (step == 150) Return(*bodies[5]);
    if (step == 200) Leave(*bodies[7]);
    world->stepSimulation(1.0f / 60, 0);
  }

  // The moving bodies' poses, velocities and activation states, as raw words.
  std::vector<uint32_t> State() const {
    std::vector<uint32_t> out;
    auto put = [&out](const btVector3& v) {
      for (int i = 0; i < 3; ++i) {
        uint32_t w;
        const float f = v[i];
        std::memcpy(&w, &f, sizeof w);
        out.push_back(w);
      }
    };
    for (size_t i = 2; i < bodies.size(); ++i) {
      const btRigidBody& b = *bodies[i];
      if (b.getWorldArrayIndex() < 0 || (parking && parking->IsParked(b))) {
        out.push_back(0xdeadu);
        continue;
      }
      const btTransform& t = b.getWorldTransform();
      for (int r = 0; r < 3; ++r) put(t.getBasis()[r]);
      put(t.getOrigin());
      put(b.getLinearVelocity());
      put(b.getAngularVelocity());
      out.push_back(static_cast<uint32_t>(b.getActivationState()));
    }
    return out;
  }
};

TEST(BulletInternals, TheParkingWorldPlaysAsBulletsOwnWorldBitForBit) {
  Scene plain(false), parking(true);
  int asleep = 0;
  for (int step = 0; step < 420; ++step) {
    plain.Step(step);
    parking.Step(step);
    const std::vector<uint32_t> a = plain.State(), b = parking.State();
    ASSERT_EQ(a, b) << "the worlds part at step " << step;
    for (size_t i = 2; i < plain.bodies.size(); ++i) asleep += plain.bodies[i]->getActivationState() == ISLAND_SLEEPING;
  }
  EXPECT_GT(asleep, 0);  // the scene reaches the sleeping paths too
  EXPECT_GT(plain.parts.dispatcher.getNumManifolds(), 0);
}

// Bullet's allocations go through the custom pair, the free given the pointer the
// allocation returned. A process of its own sets them: this one's Bullet blocks
// already come from PhysicsWorld's pair.
struct Seen {
  int takes = 0, gives = 0;
  void* last = nullptr;
  bool freedWhatWasTaken = true;
};
Seen seen;
void* CountingTake(size_t size) {
  ++seen.takes;
  seen.last = std::malloc(size);
  return seen.last;
}
void CountingGive(void* p) {
  ++seen.gives;
  seen.freedWhatWasTaken = seen.freedWhatWasTaken && p == seen.last;
  std::free(p);
}

TEST(BulletInternals, EveryBlockGoesThroughTheCustomAllocationPair) {
  EXPECT_EXIT(
      {
        btAlignedAllocSetCustom(CountingTake, CountingGive);
        void* block = btAlignedAlloc(40, 16);
        const bool aligned = reinterpret_cast<uintptr_t>(block) % 16 == 0;
        btAlignedFree(block);
        auto* shape = new btSphereShape(1);  // Bullet's classes allocate the same way
        delete shape;
        btAlignedObjectArray<int> list;
        list.push_back(1);
        list.clear();
        std::exit(aligned && seen.takes == 3 && seen.gives == 3 && seen.freedWhatWasTaken ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The solver's pools keep the room ReservedSolver gives them through a step.
class RoomySolver : public ReservedSolver {
 public:
  int bodyRoom() const { return m_tmpSolverBodyPool.capacity(); }
  int contactRoom() const { return m_tmpSolverContactConstraintPool.capacity(); }
};

TEST(BulletInternals, TheSolversPoolsKeepTheirRoomThroughASolve) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  RoomySolver solver;
  const int bodies = solver.bodyRoom(), contacts = solver.contactRoom();
  ASSERT_GT(bodies, 8);
  ParkingWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));
  btBoxShape ground(btVector3(5, 1, 5)), box(btVector3(0.5f, 0.5f, 0.5f));
  btRigidBody floor(0, nullptr, &ground);
  btVector3 inertia;
  box.calculateLocalInertia(1, inertia);
  btRigidBody a(1, nullptr, &box, inertia), b(1, nullptr, &box, inertia);
  a.getWorldTransform().setOrigin(btVector3(0, 0.45f, 0));
  b.getWorldTransform().setOrigin(btVector3(0.2f, 1.4f, 0));
  for (btRigidBody* r : {&floor, &a, &b}) world.Join(*r, 1, -1);
  for (int i = 0; i < 30; ++i) world.stepSimulation(1.0f / 60, 0);
  EXPECT_GT(dispatcher.getNumManifolds(), 0);
  EXPECT_EQ(solver.bodyRoom(), bodies);
  EXPECT_EQ(solver.contactRoom(), contacts);
  for (btRigidBody* r : {&floor, &a, &b}) world.Evict(*r);
}

}  // namespace
}  // namespace fl
