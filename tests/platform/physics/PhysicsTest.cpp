// Physics on real Bullet: trigger enters, layers, switching colliders, rays,
// bodies, joints, scale, destruction, and the engine's physics step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/FrameLoop.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

// One physics step. There are 50 in a second, so the step counts in these tests divide by 50 to
// give seconds.
constexpr float dt = Time::fixedDeltaTime;

// Records every trigger enter it receives; may act inside the callback.
struct EnterLog : Behaviour {
  // Names are copied, so the record stays readable after the other object is destroyed.
  std::vector<std::string> others;
  std::vector<std::string>* journal = nullptr;  // "self:other", outliving the object
  std::function<void(EnterLog&, Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    // The entry is stored before the callback runs, so it is kept even if the callback destroys or
    // deactivates this object.
    others.push_back(other.gameObject->name);
    if (journal) journal->push_back(gameObject->name + ":" + other.gameObject->name);
    if (onEnter) onEnter(*this, other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Scene scene;
  // Bound to the scene's own system, so it must be declared after the scene: members are
  // initialized in order of declaration.
  PhysicsWorld& world = scene.System<PhysicsWorld>();

  // A collider without a Rigidbody. Tests that need a moving body add one themselves, and the
  // callers can still change the layer or the trigger flag later.
  GameObject* Box(const std::string& name, Vector3 position, Vector3 size = Vec3::one, int layer = 0,
                  bool trigger = false) {
    GameObject* o = scene.CreateGameObject(name);
    o->transform->localPosition = position;
    o->layer = layer;
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
  }
  GameObject* Sphere(const std::string& name, Vector3 position, float radius = 0.5f) {
    GameObject* o = scene.CreateGameObject(name);
    o->transform->localPosition = position;
    o->AddComponent<SphereCollider>()->radius = radius;
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  // Steps with the mover at each x in turn; returns the enters counted after each.
  std::vector<int> Walk(GameObject* mover, const EnterLog& log, const std::vector<float>& xs) {
    // The counts are running totals, so a meeting shows as a rise and a stay or an exit as no
    // change.
    std::vector<int> counts;
    for (float x : xs) {
      mover->transform->localPosition.x = x;
      world.Step(dt);
      counts.push_back(static_cast<int>(log.others.size()));
    }
    return counts;
  }
};

// ---- trigger enters ----

struct EnterCase {
  const char* name;
  bool moverTrigger;
  bool targetTrigger;
  bool moverKinematicBody;
};

// Runs the same walk for each pairing of trigger, solid and kinematic, because the outcome must
// not depend on which side is the trigger.
class TriggerEnterTest : public PhysicsTest, public ::testing::WithParamInterface<EnterCase> {};

// Unit boxes overlap while their centres are less than 1 apart. At -3 they are clear, from -0.5 to
// 0.2 they overlap and count once, -3 ends the meeting, and -0.9 starts a second that is not
// counted again while it lasts.
TEST_P(TriggerEnterTest, OnceOnBothSidesPerMeeting) {
  const EnterCase& c = GetParam();
  GameObject* target = Box("target", {0, 0, 0}, Vec3::one, 0, c.targetTrigger);
  GameObject* mover = Box("mover", {-5, 0, 0}, Vec3::one, 0, c.moverTrigger);
  if (c.moverKinematicBody) mover->AddComponent<Rigidbody>()->isKinematic = true;
  auto* targetLog = target->AddComponent<EnterLog>();
  auto* moverLog = mover->AddComponent<EnterLog>();
  // Outside, in, staying in (moving inside too), out, back in.
  EXPECT_EQ(Walk(mover, *moverLog, {-3, -0.5f, 0, 0.2f, 0, -3, -0.9f, -0.9f}),
            (std::vector<int>{0, 1, 1, 1, 1, 1, 2, 2}));
  EXPECT_EQ(moverLog->others, (std::vector<std::string>{"target", "target"}));
  EXPECT_EQ(targetLog->others, (std::vector<std::string>{"mover", "mover"}));
  // A kinematic body is not moved by what it touches.
  EXPECT_FLOAT_EQ(mover->transform->position().x, -0.9f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerEnterTest,
                         ::testing::Values(EnterCase{"TriggerIntoBox", true, false, false},
                                           EnterCase{"BoxIntoTrigger", false, true, false},
                                           EnterCase{"TriggerIntoTrigger", true, true, false},
                                           EnterCase{"KinematicTriggerIntoBox", true, false, true},
                                           EnterCase{"KinematicBoxIntoTrigger", false, true, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A continuous trigger that jumps over a thin box between two steps enters it once,
// as if they had overlapped; without the sweep it misses it. Its path counts only
// while it stays in the world, and only for pairs that could touch at all.
struct SweepCase {
  const char* name;
  bool continuous;
  bool targetTrigger;          // else a solid box: the mover's trigger still reports
  bool moverTrigger;
  bool ignoredLayers;          // the mover's and target's layers do not collide
  std::vector<float> xs;       // the mover's x at each step (the target, 0.2 wide, at 0)
  std::vector<int> enters;     // enters counted after each step
  bool offWhileJumping = false;  // switched off and on again as it jumps, as a pool hands it out elsewhere
};

class SweepTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, APathThroughAThinBoxEntersItOnce) {
  const SweepCase& c = GetParam();
  GameObject* target = Box("target", {0, 0, 0}, {0.2f, 2, 2}, 0, c.targetTrigger);
  GameObject* mover = Box("mover", {c.xs[0], 0, 0}, {0.5f, 0.5f, 0.5f}, c.ignoredLayers ? 6 : 0, c.moverTrigger);
  if (c.ignoredLayers) world.IgnoreLayerCollision(0, 6);
  auto* box = mover->GetComponent<BoxCollider>();
  box->continuous = c.continuous;
  auto* log = target->AddComponent<EnterLog>();
  std::vector<int> counts;
  for (size_t i = 0; i < c.xs.size(); ++i) {
    const bool jump = i + 1 == c.xs.size();
    if (c.offWhileJumping && jump) box->SetEnabled(false);
    mover->transform->localPosition.x = c.xs[i];
    if (c.offWhileJumping && jump) box->SetEnabled(true);
    world.Step(dt);
    counts.push_back(static_cast<int>(log->others.size()));
  }
  EXPECT_EQ(counts, c.enters);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SweepTest,
    ::testing::Values(SweepCase{"JumpsOverWithoutTheSweep", false, true, true, false, {-5, 5, 5}, {0, 0, 0}},
                      SweepCase{"JumpsThroughOnceThenBackAgain", true, true, true, false, {-5, 5, 5, 6, -5}, {0, 1, 1, 1, 2}},
                      SweepCase{"ThroughASolidBox", true, false, true, false, {-5, 5, 5}, {0, 1, 1}},
                      // In the box, then out through it and beyond, or straight back out:
                      // it only leaves, and meets it again on its next way in.
                      SweepCase{"StartsInsideAndLeaves", true, true, true, false, {0, 5, -5}, {1, 1, 2}},
                      SweepCase{"StartsInsideAndBacksOut", true, true, true, false, {-0.3f, -5, -0.3f}, {1, 1, 2}},
                      // Moving into the box and staying there: one enter, not two.
                      SweepCase{"EndsInside", true, true, true, false, {-5, 0, 0.05f}, {0, 1, 1}},
                      SweepCase{"SwitchedOffAndOnAsItJumps", true, true, true, false, {-5, 5}, {0, 0}, true},
                      SweepCase{"OnLayersThatDoNotCollide", true, true, true, true, {-5, 5}, {0, 0}},
                      SweepCase{"TwoSolidBoxes", true, false, false, false, {-5, 5}, {0, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The boxes do overlap, with centres 0.5 apart, but neither is a trigger, so their contact is not
// a trigger enter.
TEST_F(PhysicsTest, SolidCollidersDoNotReportEnters) {
  GameObject* a = Box("a", {0, 0, 0});
  Box("b", {0.5f, 0, 0});
  auto* log = a->AddComponent<EnterLog>();
  Steps(3);
  EXPECT_TRUE(log->others.empty());
}

TEST_F(PhysicsTest, IgnoredLayersReportNothingUntilTheyCollideAgain) {
  // The pair is set as (6, 7) and read back as (7, 6): the order of the layers does not matter,
  // and layer 6 still collides with itself.
  world.IgnoreLayerCollision(6, 7);
  EXPECT_TRUE(world.GetIgnoreLayerCollision(7, 6));
  EXPECT_FALSE(world.GetIgnoreLayerCollision(6, 6));
  EXPECT_EQ(world.CollisionMask(6) & (1 << 7), 0);
  // Both boxes sit at the same spot, so the layer rule alone keeps them from meeting.
  GameObject* zone = Box("zone", {0, 0, 0}, Vec3::one, 7, true);
  GameObject* fist = Box("fist", {0, 0, 0}, Vec3::one, 6, true);
  auto* log = zone->AddComponent<EnterLog>();
  fist->AddComponent<EnterLog>();
  Steps(3);
  EXPECT_TRUE(log->others.empty());
  // Passing false lifts the rule. The boxes already overlap, and that must now count as a new
  // meeting without either of them moving.
  world.IgnoreLayerCollision(7, 6, false);
  Steps(2);
  EXPECT_EQ(log->others, (std::vector<std::string>{"fist"}));
}

TEST_F(PhysicsTest, ChangingTheLayerOfAMovingBodyChangesWhatItTriggers) {
  // Layer 3 ignores the fist's layer 6 while layer 7 does not, so moving the zone between 7 and 3
  // switches what it can meet.
  world.IgnoreLayerCollision(3, 6);
  Box("fist", {0, 0, 0}, Vec3::one, 6, true);
  GameObject* zone = Box("zone", {-5, 0, 0}, Vec3::one, 7, true);
  zone->AddComponent<Rigidbody>()->isKinematic = true;
  auto* log = zone->AddComponent<EnterLog>();
  EXPECT_EQ(Walk(zone, *log, {-3, 0, -3}), (std::vector<int>{0, 1, 1}));
  zone->layer = 3;  // switched off: passes through
  EXPECT_EQ(Walk(zone, *log, {0, -3}), (std::vector<int>{1, 1}));
  // The zone is put inside the fist while still on the ignored layer, so this step reports nothing
  // and the count stays at 1.
  zone->transform->localPosition.x = 0;
  world.Step(dt);
  zone->layer = 7;  // hittable again while inside: a fresh meeting
  world.Step(dt);
  EXPECT_EQ(log->others.size(), 2u);
}

// ---- switching colliders off and on ----

enum class Off { Collider, Object, Parent };
// One way of switching the trigger off. With backWithinOneStep it is switched on again before any
// step has run, so no step sees it absent.
struct SwitchCase {
  const char* name;
  Off off;
  bool backWithinOneStep;
};

class SwitchTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, SwitchedOffOverlapsNothingAndReportsAgainWhenBack) {
  const SwitchCase& c = GetParam();
  GameObject* parent = scene.CreateGameObject("parent");
  GameObject* trigger = Box("trigger", {0, 0, 0}, Vec3::one, 0, true);
  trigger->transform->SetParent(parent->transform);
  Box("box", {0.3f, 0, 0});
  auto* log = trigger->AddComponent<EnterLog>();
  // The three ways differ in where the switch sits: on the collider, on its object, or on a parent
  // above it.
  auto set = [&](bool on) {
    switch (c.off) {
      case Off::Collider: trigger->GetComponent<BoxCollider>()->SetEnabled(on); break;
      case Off::Object: trigger->SetActive(on); break;
      case Off::Parent: parent->SetActive(on); break;
    }
  };
  Steps(2);
  // An ASSERT, because the later count of 2 means something only if the first meeting was
  // reported.
  ASSERT_EQ(log->others.size(), 1u);
  set(false);
  if (!c.backWithinOneStep) {
    Steps(3);
    EXPECT_EQ(log->others.size(), 1u);
    RaycastHit hit;
    // The box covers x from -0.2 to 0.8 and the trigger from -0.5 to 0.5, so a ray at -0.4 could
    // hit nothing but the trigger.
    EXPECT_FALSE(world.Raycast({-0.4f, 5, 0}, Vec3::down, 10, Physics::AllLayers, hit));  // only the trigger is there
  }
  set(true);
  Steps(2);
  // Coming back is a fresh meeting even when the off and on fell between two steps. Comparing only
  // the state at each step would miss that.
  EXPECT_EQ(log->others.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchTest,
                         ::testing::Values(SwitchCase{"Collider", Off::Collider, false},
                                           SwitchCase{"Object", Off::Object, false},
                                           SwitchCase{"Parent", Off::Parent, false},
                                           SwitchCase{"ColliderWithinAStep", Off::Collider, true},
                                           SwitchCase{"ObjectWithinAStep", Off::Object, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PhysicsTest, CollidersMadeOnInactiveObjectsJoinWhenActivated) {
  GameObject* trigger = scene.CreateGameObject("trigger");
  // Switched off before the collider is added, so the collider has to join the world on activation
  // and not when it is created.
  trigger->SetActive(false);
  trigger->AddComponent<BoxCollider>()->isTrigger = true;
  auto* log = trigger->AddComponent<EnterLog>();
  Box("box", {0, 0, 0});
  Steps(2);
  EXPECT_TRUE(log->others.empty());
  trigger->SetActive(true);
  Steps(1);
  EXPECT_EQ(log->others.size(), 1u);
}

// A behaviour that gives its object away inside the callback: nothing more is
// delivered for it, to it or about it, and the world carries on.
struct GoneCase {
  const char* name;
  // Run inside the callback on the object that is receiving the enter.
  std::function<void(GameObject&)> leave;
};

class GoneInCallbackTest : public PhysicsTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneInCallbackTest, DeliversNothingMoreForIt) {
  std::vector<std::string> journal;
  GameObject* shot = Box("shot", {0, 0, 0}, Vec3::one, 0, true);
  auto* first = shot->AddComponent<EnterLog>();
  // Without the cut-off this second behaviour would write another "shot:left" to the shared
  // journal.
  shot->AddComponent<EnterLog>()->journal = &journal;  // a second behaviour on the shot
  first->journal = &journal;
  // Only the first behaviour acts. The second must stay silent because the shot is already gone
  // when its turn would come.
  first->onEnter = [&](EnterLog& self, Collider&) { GetParam().leave(*self.gameObject); };
  // The shot meets two boxes in the same step.
  Box("left", {-0.4f, 0, 0})->AddComponent<EnterLog>()->journal = &journal;
  Box("right", {0.4f, 0, 0})->AddComponent<EnterLog>()->journal = &journal;
  Steps(1);
  // One entry in all: the second behaviour, the left box's own side and the whole meeting with the
  // right box are dropped. The test relies on the left meeting being delivered first.
  EXPECT_EQ(journal, (std::vector<std::string>{"shot:left"}));
  // Frees what Destroy only marked, and the steps after it must run without touching the freed
  // shot. For the other ways of leaving, they show that no held-back enter is delivered late.
  scene.FlushDestroyed();
  Steps(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"shot:left"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GoneInCallbackTest,
    ::testing::Values(GoneCase{"Deactivated", [](GameObject& o) { o.SetActive(false); }},
                      GoneCase{"ColliderOff", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }},
                      GoneCase{"Destroyed", [](GameObject& o) { Destroy(&o); }},
                      GoneCase{"DeactivatedAndMoved",
                               [](GameObject& o) {
                                 // Moving the object after switching it off must not bring it back
                                 // into the world.
                                 o.SetActive(false);
                                 o.transform->localPosition = {0, 50, 0};
                               }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PhysicsTest, ACallbackDeactivatingTheOtherSideStopsItsDelivery) {
  GameObject* trigger = Box("trigger", {0, 0, 0}, Vec3::one, 0, true);
  GameObject* box = Box("box", {0.2f, 0, 0});
  auto* triggerLog = trigger->AddComponent<EnterLog>();
  auto* boxLog = box->AddComponent<EnterLog>();
  // The trigger's side is delivered first and switches the box off, so the box's own enter for the
  // same meeting is withheld.
  triggerLog->onEnter = [](EnterLog&, Collider& other) { other.gameObject->SetActive(false); };
  Steps(2);
  EXPECT_EQ(triggerLog->others.size(), 1u);
  EXPECT_TRUE(boxLog->others.empty());
}

// ---- rays ----

struct RayCase {
  const char* name;
  // One bit per layer: the near box is on layer 7 and the far one on layer 0.
  int mask;
  bool nearTrigger;
  bool nearOff;
  const char* expected;  // null: no hit
  float distance;
};

class RayTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTest, FindsTheNearestLiveColliderOnTheMask) {
  const RayCase& c = GetParam();
  // The faces turned towards the ray are half a unit before the centres: 4.5 for the near box and
  // 9.5 for the far one.
  GameObject* nearBox = Box("near", {0, 0, 5}, Vec3::one, 7, c.nearTrigger);
  Box("far", {0, 0, 10}, Vec3::one, 0);
  if (c.nearOff) nearBox->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(1);
  RaycastHit hit;
  // The direction has length 2 on purpose. Distances must still be in world units, so the near
  // face reads 4.5 and not 2.25.
  const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, c.mask, hit);
  ASSERT_EQ(found, c.expected != nullptr);
  // On a miss there is no collider to read, so the checks on the hit are skipped.
  if (!found) return;
  EXPECT_EQ(hit.gameObject()->name, c.expected);
  EXPECT_EQ(hit.transform, hit.collider->transform);
  EXPECT_NEAR(hit.distance, c.distance, 0.01f);
  EXPECT_NEAR(hit.point.z, c.distance, 0.01f);
  // The normal points back towards the ray's origin, against its travel along +z.
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayTest,
    ::testing::Values(RayCase{"Nearest", Physics::AllLayers, false, false, "near", 4.5f},
                      RayCase{"NearestTrigger", Physics::AllLayers, true, false, "near", 4.5f},
                      RayCase{"MaskedLayerSkipped", ~(1 << 7), false, false, "far", 9.5f},
                      RayCase{"OnlyTheMaskedLayer", 1 << 7, true, false, "near", 4.5f},
                      RayCase{"DisabledSkipped", Physics::AllLayers, false, true, "far", 9.5f},
                      RayCase{"NothingOnTheMask", 1 << 3, false, false, nullptr, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PhysicsTest, RaysStopAtTheirLengthAndSkipInactiveObjects) {
  GameObject* box = Box("box", {0, 0, 5});
  RaycastHit hit;
  // The face is at 4.5, so a length of 4.4 falls just short and 4.6 just reaches it.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::forward, 4.4f, Physics::AllLayers, hit));
  EXPECT_TRUE(world.Raycast({0, 0, 0}, Vec3::forward, 4.6f, Physics::AllLayers, hit));
  // A zero direction cannot be normalized and must give a plain miss.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::zero, 10, Physics::AllLayers, hit));
  box->SetActive(false);
  // No step runs after the object is switched off; the ray has to respect the change at once.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::forward, 10, Physics::AllLayers, hit));
  EXPECT_EQ(LayerMask::GetMask({0, 7}), 1 | (1 << 7));
}

TEST_F(PhysicsTest, AStaticColliderMovedWithItsTransformIsFoundThere) {
  GameObject* box = Box("box", {0, 0, 5});
  // Places the box in the world at its old spot, so the later rays prove that the new position was
  // picked up.
  Steps(1);
  box->transform->localPosition = {3, 0, 5};  // no step in between: rays see it at once
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::forward, 20, Physics::AllLayers, hit));
  ASSERT_TRUE(world.Raycast({3, 0, 0}, Vec3::forward, 20, Physics::AllLayers, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
  box->transform->localPosition = {-3, 0, 6};  // moved again within the frame: synced by hand
  // After a ray has already been cast in this frame, a further move is made visible by this call
  // before the next ray.
  world.SyncTransforms();
  ASSERT_TRUE(world.Raycast({-3, 0, 0}, Vec3::forward, 20, Physics::AllLayers, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 0.01f);
}

// ---- scale ----

struct ScaleCase {
  const char* name;
  bool sphere;
  Vector3 scale;
  bool onParent;
  // For a box of scale 4 the half size is 2, so the surface is at x = -2 and the distance is 10 -
  // 2 = 8.
  float distance;  // from x = -10 to the surface
  float centerX = 0;  // local centre of the shape
};

class ScaleTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

// Measures the surface with a ray before and after scaling, so it covers both the first shape and
// its rebuilding when the scale changes.
TEST_P(ScaleTest, TheWorldScaleSizesTheShapeAndFollowsChanges) {
  const ScaleCase& c = GetParam();
  GameObject* parent = scene.CreateGameObject("parent");
  GameObject* o = c.sphere ? Sphere("shape", Vec3::zero) : Box("shape", Vec3::zero);
  o->transform->SetParent(parent->transform);
  // The centre is local, so the scale moves it too. With centre 1 and scale 2 the box spans x from
  // 1 to 3, and the distance grows from 10.5 to 11.
  if (auto* box = o->GetComponent<BoxCollider>()) box->center.x = c.centerX;
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({-10, 0, 0}, Vec3::right, 20, Physics::AllLayers, hit));
  EXPECT_NEAR(hit.distance, 9.5f + c.centerX, 0.01f);
  (c.onParent ? parent : o)->transform->localScale = c.scale;
  Steps(1);
  ASSERT_TRUE(world.Raycast({-10, 0, 0}, Vec3::right, 20, Physics::AllLayers, hit));
  EXPECT_NEAR(hit.distance, c.distance, 0.01f);
  const Bounds b = o->GetComponent<Collider>()->bounds();
  // The reported bounds must agree with the ray: a surface 8 away from x = -10 lies at -2.
  EXPECT_NEAR(b.min().x, c.distance - 10, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleTest,
                         ::testing::Values(ScaleCase{"BoxGrows", false, {4, 4, 4}, false, 8},
                                           ScaleCase{"BoxShrinksOnOneAxis", false, {0.2f, 1, 1}, false, 9.9f},
                                           ScaleCase{"BoxUnderScaledParent", false, {2, 2, 2}, true, 9},
                                           ScaleCase{"SphereTakesTheLargestAxis", true, {1, 3, 1}, false, 8.5f},
                                           ScaleCase{"OffCentreBoxScalesItsCentre", false, {2, 2, 2}, false, 11, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A collider's size, radius and centre written directly reshape it at the next step.
TEST_F(PhysicsTest, SizesAndCentresWrittenDirectlyReshapeTheCollider) {
  GameObject* o = Box("shape", Vec3::zero);
  GameObject* ball = Sphere("ball", {0, 0, 10});
  RaycastHit hit;
  auto distance = [&](Vector3 from) {
    Steps(1);
    return world.Raycast(from, Vec3::right, 20, Physics::AllLayers, hit) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(distance({-10, 0, 0}), 9.5f, 0.01f);
  o->GetComponent<BoxCollider>()->size.x = 3;
  EXPECT_NEAR(distance({-10, 0, 0}), 8.5f, 0.01f);
  o->GetComponent<BoxCollider>()->center.x = -1;
  EXPECT_NEAR(distance({-10, 0, 0}), 7.5f, 0.01f);
  EXPECT_NEAR(distance({-10, 0, 10}), 9.5f, 0.01f);
  ball->GetComponent<SphereCollider>()->radius = 2;
  EXPECT_NEAR(distance({-10, 0, 10}), 8, 0.01f);
  ball->GetComponent<SphereCollider>()->center.x = 1;
  EXPECT_NEAR(distance({-10, 0, 10}), 9, 0.01f);
}

// ---- bodies ----

TEST_F(PhysicsTest, AnImpulsedSphereFallsAndRestsOnTheGroundAndStopsWhenZeroed) {
  // The centre is half a unit below zero, which puts the top face at y = 0. A ball of radius 0.5
  // therefore rests at 0.5.
  Box("ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* ball = Sphere("ball", {0, 2, 0});
  auto* body = ball->AddComponent<Rigidbody>();
  body->mass = 2;
  // An impulse is divided by the mass, which is set first: 4 / 2 = 2.
  body->AddForce({4, 0, 0}, ForceMode::Impulse);  // 2 units per second along x
  Steps(1);
  EXPECT_NEAR(body->velocity.x, 2, 1e-3f);
  // With the first step this makes 150, or three seconds, enough to fall and settle.
  Steps(149);
  EXPECT_NEAR(ball->transform->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(body->velocity.y, 0, 0.05f);
  EXPECT_GT(ball->transform->position().x, 2);
  body->velocity = Vec3::zero;
  // The spin has to go as well, or friction with the ground would turn it back into rolling.
  body->angularVelocity = Vec3::zero;
  Steps(1);
  // Read one step after the velocities are cleared, so the comparison over the next half second
  // starts from a ball at rest.
  const float x = ball->transform->position().x;
  Steps(25);
  EXPECT_NEAR(ball->transform->position().x, x, 1e-3f);
  EXPECT_NEAR(ball->transform->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, BodySettingsShapeTheMotion) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> setUp;
    Vector3 expectedAfterOneSecond;
  };
  // Free fall over one second covers 9.81 / 2 = 4.905. The other cases each cancel that fall and
  // check a single setting.
  const std::vector<Case> cases = {
      {"Falls", [](Rigidbody&) {}, {0, 10 - 4.905f, 0}},
      {"NoGravity", [](Rigidbody& b) { b.useGravity = false; }, {0, 10, 0}},
      {"Kinematic", [](Rigidbody& b) { b.isKinematic = true; }, {0, 10, 0}},
      {"FrozenY", [](Rigidbody& b) { b.constraints = RigidbodyConstraints::FreezePositionY; }, {0, 10, 0}},
      {"VelocitySet", [](Rigidbody& b) { b.useGravity = false; b.velocity = {3, 0, 0}; }, {3, 10, 0}},
      {"VelocityChange", [](Rigidbody& b) { b.useGravity = false; b.AddForce({0, 0, 2}, ForceMode::VelocityChange); },
       {0, 10, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Sphere(c.name, {0, 10, 0});
    auto* body = o->AddComponent<Rigidbody>();
    c.setUp(*body);
    Steps(50);
    const Vector3 p = o->transform->position();
    EXPECT_NEAR(p.x, c.expectedAfterOneSecond.x, 0.12f);
    // Stepping adds a little to the ideal fall: updating velocity before position gives 9.81 *
    // 0.02 * 0.02 * (50 * 51 / 2), about 5.0 and not 4.905. The tolerance of 0.12 covers that
    // difference.
    EXPECT_NEAR(p.y, c.expectedAfterOneSecond.y, 0.12f);
    EXPECT_NEAR(p.z, c.expectedAfterOneSecond.z, 0.12f);
    // The spheres all start at the same point, so each must leave the world before the next is
    // made, or they would push each other.
    scene.Destroy(o);
    scene.FlushDestroyed();
  }
  EXPECT_EQ(world.objectCount(), 0);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsIt) {
  GameObject* ball = Sphere("ball", {0, 10, 0});
  auto* body = ball->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->velocity = {1, 0, 0};
  Steps(10);
  // Writing the transform of a simulated body must win over the body's own position, yet keep its
  // velocity: ten more steps at 1 unit per second add 0.2, giving 50.2.
  ball->transform->SetPosition({50, 0, 0});  // a pool hands it out elsewhere
  Steps(10);
  EXPECT_NEAR(ball->transform->position().x, 50.2f, 0.01f);
  EXPECT_NEAR(ball->transform->position().y, 0, 0.01f);
}

// A body at rest is left alone by the write-back step after step; a move by code,
// of its own transform or of a parent's, still carries it along.
TEST_F(PhysicsTest, ADynamicBodyAtRestJumpsWhenCodeMovesItOrItsParent) {
  GameObject* holder = scene.CreateGameObject("holder");
  GameObject* ball = Sphere("ball", {0, 10, 0});
  ball->transform->SetParent(holder->transform);
  auto* body = ball->AddComponent<Rigidbody>();
  body->useGravity = false;
  Steps(30);
  EXPECT_EQ(ball->transform->position(), Vector3(0, 10, 0));
  ball->transform->SetPosition({20, 1, 0});
  Steps(10);
  EXPECT_NEAR(ball->transform->position().x, 20, 1e-4f);
  EXPECT_NEAR(ball->transform->position().y, 1, 1e-4f);
  holder->transform->localPosition = {0, 0, 5};  // written directly, as game code does
  Steps(10);
  EXPECT_NEAR(ball->transform->position().z, 5, 1e-4f);
  EXPECT_NEAR(ball->transform->position().x, 20, 1e-4f);
}

// A kinematic body moved by code moves with a velocity (how far it went in a step),
// which friction hands on: a crate resting on a sliding platform is carried along,
// one on a platform that stays is left where it is.
TEST_F(PhysicsTest, AKinematicPlatformCarriesWhatRestsOnIt) {
  struct Case {
    const char* name;
    float speed;                  // of the platform along x, units per second
    float minCarried, maxCarried;  // the crate's travel over a second, units
  };
  for (const Case& c : {Case{"still", 0, -0.01f, 0.01f}, Case{"sliding", 1.5f, 0.6f, 1.5f}}) {
    SCOPED_TRACE(c.name);
    Scene s;
    PhysicsWorld& w = s.System<PhysicsWorld>();
    GameObject* platform = s.CreateGameObject("platform");
    platform->transform->localPosition = {0, -0.25f, 0};
    platform->AddComponent<BoxCollider>()->size = {6, 0.5f, 6};
    platform->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* crate = s.CreateGameObject("crate");
    crate->transform->localPosition = {0, 0.5f, 0};
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i) w.Step(dt);  // settles on the platform
    const float startX = crate->transform->position().x;
    for (int i = 0; i < 60; ++i) {
      platform->transform->localPosition.x += c.speed * dt;
      w.Step(dt);
    }
    const float carried = crate->transform->position().x - startX;
    EXPECT_GE(carried, c.minCarried);
    EXPECT_LE(carried, c.maxCarried);
    EXPECT_NEAR(crate->transform->position().y, 0.5f, 0.05f);  // on it, not through it
  }
}

TEST_F(PhysicsTest, ADynamicBodyPushesATriggerEnterWhenItFallsIn) {
  GameObject* pad = Box("pad", {0, 0, 0}, {2, 0.2f, 2}, 0, true);
  auto* log = pad->AddComponent<EnterLog>();
  GameObject* barrel = Box("barrel", {0, 3, 0});
  barrel->AddComponent<Rigidbody>();
  // In 1.2 seconds a free fall covers about 7 units, far enough to pass from 3 through the pad and
  // below -2. A solid pad would have stopped the barrel on top.
  Steps(60);
  EXPECT_EQ(log->others, (std::vector<std::string>{"barrel"}));
  EXPECT_LT(barrel->transform->position().y, -2);  // fell through the trigger
}

TEST_F(PhysicsTest, SameInputSameResult) {
  auto run = [](std::vector<Vector3>& out) {
    // Each run builds its own scene, so nothing such as cached contacts carries over from the
    // first run to the second.
    Scene s;
    PhysicsWorld& w = s.System<PhysicsWorld>();
    GameObject* ground = s.CreateGameObject("ground");
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    std::vector<GameObject*> logs;
    for (int i = 0; i < 8; ++i) {
      GameObject* log = s.CreateGameObject("log");
      log->transform->localPosition = {0.3f * i, 1 + 1.1f * i, 0.1f * i};
      // Every log is turned differently, so the pile collides at many angles and small differences
      // in order or rounding would grow.
      log->transform->localRotation = Quat::Euler(10.0f * i, 20.0f * i, 5);
      log->AddComponent<BoxCollider>()->size = {2, 0.4f, 0.4f};
      log->AddComponent<Rigidbody>();
      logs.push_back(log);
    }
    for (int i = 0; i < 150; ++i) w.Step(dt);
    for (GameObject* log : logs) out.push_back(log->transform->position());
  };
  std::vector<Vector3> a, b;
  run(a);
  run(b);
  // Compared exactly, without a tolerance: the results have to be identical and not merely close.
  EXPECT_EQ(a, b);
  for (const Vector3& p : a) EXPECT_LT(p.y, 3);  // the logs tumbled down and rest
}

// Steps skip what sits inactive (pooled figures); skipping must change nothing. Two
// identical worlds of jointed figures, switched on and off, enabled and disabled at
// random, one skipping and one looking at everything, must agree bit for bit.
TEST_F(PhysicsTest, SkippingInactiveFiguresChangesNothing) {
  struct Run {
    std::vector<Vector3> positions;
    std::vector<std::string> enters;
  };
  auto run = [](bool skip) {
    Run out;
    Scene s;
    PhysicsWorld& w = s.System<PhysicsWorld>();
    // The only difference between the two runs; everything below is built and driven the same way.
    w.SetSkipInactive(skip);
    s.CreateGameObject("ground")->AddComponent<BoxCollider>()->size = {40, 1, 40};
    GameObject* gate = s.CreateGameObject("gate");
    // The gate spans y from 0.5 to 2.5, just above the ground's top at 0.5, so figures starting at
    // 3 fall into it.
    gate->transform->localPosition = {0, 1.5f, 0};
    auto* gateBox = gate->AddComponent<BoxCollider>();
    gateBox->size = {6, 2, 6};
    gateBox->isTrigger = true;
    gate->AddComponent<EnterLog>()->journal = &out.enters;
    std::vector<GameObject*> figures;
    std::vector<Transform*> parts;
    for (int f = 0; f < 6; ++f) {
      GameObject* root = s.CreateGameObject("figure" + std::to_string(f));
      root->transform->localPosition = {-5.0f + 2 * f, 3, 0};
      Rigidbody* above = nullptr;
      for (int k = 0; k < 3; ++k) {
        GameObject* part = s.CreateGameObject("part" + std::to_string(k), root->transform);
        part->transform->localPosition = {0, 0.9f * k, 0.1f * k};
        part->AddComponent<BoxCollider>()->size = {0.5f, 0.8f, 0.5f};
        auto* body = part->AddComponent<Rigidbody>();
        // Links each part to the one made before it, so a figure is a chain of three bodies with
        // two hinges. The first part has no joint.
        if (above) part->AddComponent<HingeJoint>()->connectedBody = above;
        above = body;
        parts.push_back(part->transform);
      }
      // Switched off only after its parts and joints are built, so half of the figures start the
      // run inactive.
      if (f % 2 == 1) root->SetActive(false);  // pooled, as built
      figures.push_back(root);
    }
    uint32_t rng = 12345;
    // Unsigned arithmetic wraps, which is well defined. When to draw depends on the step number
    // alone, so both runs take the same numbers in the same order.
    auto next = [&rng] { return rng = rng * 1664525u + 1013904223u; };
    for (int step = 0; step < 240; ++step) {
      if (step % 10 == 0) {
        GameObject* f = figures[next() % figures.size()];
        f->SetActive(!f->activeSelf());
      }
      if (step % 15 == 7) {
        Transform* part = parts[next() % parts.size()];
        // The collider is switched while its figure may itself be inactive, so the change has to
        // be remembered until the figure is back.
        auto* box = part->GetComponent<BoxCollider>();
        box->SetEnabled(!box->enabled());
      }
      if (step % 40 == 20) {
        GameObject* f = figures[next() % figures.size()];
        // Only the root is moved; its parts are carried along through the hierarchy and their
        // bodies have to follow.
        f->transform->localPosition = {f->transform->localPosition.x, 3, 0};  // back up to fall again
      }
      w.Step(dt);
      // Parts of inactive figures are recorded too, so a skipped body that drifts or is written to
      // shows up.
      for (Transform* t : parts) out.positions.push_back(t->position());
    }
    return out;
  };
  const Run skipping = run(true), everything = run(false);
  // Must hold before the memcmp below, which reads as many bytes from the second list as the first
  // one has.
  ASSERT_EQ(skipping.positions.size(), everything.positions.size());
  // Compares bits and not values, so even 0 against -0 counts as a difference.
  EXPECT_EQ(std::memcmp(skipping.positions.data(), everything.positions.data(),
                        skipping.positions.size() * sizeof(Vector3)),
            0);
  EXPECT_EQ(skipping.enters, everything.enters);
  // Without this check two runs that reported nothing would also agree.
  EXPECT_FALSE(skipping.enters.empty());  // the figures did fall through the gate
}

// ---- joints ----

TEST_F(PhysicsTest, AHingeKeepsItsPivotAndLimitsItsAngle) {
  struct Case {
    bool useLimits;
    float minAbs, maxAbs;  // of the widest angle, degrees
  };
  // With limits the arm must reach about 30 degrees and may overshoot slightly, to 33. Without
  // them it has to swing past 80, which shows that the angles set below are ignored.
  for (const Case& c : {Case{true, 25, 33}, Case{false, 80, 181}}) {
    SCOPED_TRACE(c.useLimits);
    Scene s;
    PhysicsWorld& w = s.System<PhysicsWorld>();
    GameObject* post = s.CreateGameObject("post");
    post->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    post->AddComponent<Rigidbody>()->isKinematic = true;
    // An arm sticking out along x from a pivot at the post, turning about z.
    GameObject* arm = s.CreateGameObject("arm");
    arm->transform->localPosition = {1, 0, 0};
    // The arm covers x from 0.2 to 1.8 and the post ends at 0.1, so the two do not touch at the
    // start and only the hinge holds them.
    arm->AddComponent<BoxCollider>()->size = {1.6f, 0.2f, 0.2f};
    arm->AddComponent<Rigidbody>();
    auto* hinge = arm->AddComponent<HingeJoint>();
    hinge->connectedBody = post->GetComponent<Rigidbody>();
    // In the arm's own space: with its centre at x = 1, an anchor at -1 lies at the world origin,
    // where the post stands.
    hinge->anchor = {-1, 0, 0};
    hinge->axis = {0, 0, 1};
    hinge->useLimits = c.useLimits;
    hinge->minAngle = -30;
    hinge->maxAngle = 30;
    float widest = 0, worstPivot = 0;  // over the whole swing
    for (int i = 0; i < 150; ++i) {
      w.Step(dt);
      widest = std::max(widest, std::fabs(hinge->angle()));
      // The arm's centre should stay exactly 1 from the pivot at the origin, so any other distance
      // is how far the joint has been pulled apart.
      worstPivot = std::max(worstPivot, std::fabs(Vec3::Distance(arm->transform->position(), Vec3::zero) - 1));
    }
    // Both extremes are gathered over the whole swing, since the final pose alone could hide an
    // overshoot or a stretched joint.
    EXPECT_GE(widest, c.minAbs);
    EXPECT_LE(widest, c.maxAbs);
    EXPECT_LT(worstPivot, 0.05f);
  }
}

TEST_F(PhysicsTest, AConeTwistHoldsItsSwingWithinTheCone) {
  GameObject* shoulder = scene.CreateGameObject("shoulder");
  shoulder->AddComponent<SphereCollider>()->radius = 0.1f;
  shoulder->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* arm = scene.CreateGameObject("arm");
  arm->transform->localPosition = {1, 0, 0};
  arm->AddComponent<BoxCollider>()->size = {1.6f, 0.2f, 0.2f};
  arm->AddComponent<Rigidbody>();
  auto* cone = arm->AddComponent<ConeTwistJoint>();
  cone->connectedBody = shoulder->GetComponent<Rigidbody>();
  // Puts the pivot at the origin, so the arm's position is also its direction, which the swing is
  // worked out from below.
  cone->anchor = {-1, 0, 0};
  cone->axis = {1, 0, 0};
  cone->swingSpan1 = cone->swingSpan2 = 20;
  Steps(150);
  const Vector3 along = Vec3::Normalize(arm->transform->position());
  // The angle between the arm and its starting direction along x. The clamp is needed because
  // rounding can push the cosine past 1, where acos gives NaN.
  const float swing = std::acos(Mathf::Clamp(along.x, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  EXPECT_GT(swing, 10);  // it sagged
  // The cone allows 20 degrees; the rest is slack for a joint that gives a little under load.
  EXPECT_LT(swing, 26);  // but stayed in the cone
  EXPECT_NEAR(Vec3::Magnitude(arm->transform->position()), 1, 0.05f);
}

TEST_F(PhysicsTest, AKinematicFigureGoesLimpAndFallsAsOneBody) {
  Box("road", {0, -0.5f, 0}, {20, 1, 20});
  // Hips with a hinged thigh below them, held in the air while kinematic.
  GameObject* hips = Box("hips", {0, 3, 0}, {0.6f, 0.4f, 0.4f});
  auto* hipsBody = hips->AddComponent<Rigidbody>();
  GameObject* thigh = Box("thigh", {0, -0.7f, 0}, {0.3f, 0.8f, 0.3f});
  // With false the local position is kept, so -0.7 becomes an offset from the hips and the thigh's
  // world height is 3 - 0.7 = 2.3.
  thigh->transform->SetParent(hips->transform, false);
  auto* thighBody = thigh->AddComponent<Rigidbody>();
  auto* knee = thigh->AddComponent<HingeJoint>();
  knee->connectedBody = hipsBody;
  // The pivot is 0.45 above the thigh's centre, which in the hips' space is -0.7 + 0.45 = -0.25.
  // The check at the end uses that point.
  knee->anchor = {0, 0.45f, 0};
  knee->useLimits = true;
  knee->minAngle = -60;
  knee->maxAngle = 60;
  // Both bodies are held, so gravity and the joint must leave the pose untouched for the 30 steps.
  hipsBody->isKinematic = thighBody->isKinematic = true;
  Steps(30);
  EXPECT_FLOAT_EQ(hips->transform->position().y, 3);
  EXPECT_NEAR(thigh->transform->position().y, 2.3f, 1e-4f);
  // Both are released before the next step, so neither hangs from a body that is still held.
  hipsBody->isKinematic = thighBody->isKinematic = false;
  Steps(200);
  EXPECT_LT(hips->transform->position().y, 1);
  EXPECT_GT(hips->transform->position().y, 0.1f);  // on the road, not through it
  const Vector3 pivotFromHips = hips->transform->TransformPoint({0, -0.25f, 0});
  const Vector3 pivotFromThigh = thigh->transform->TransformPoint(knee->anchor);
  // The same pivot worked out from each body. If the hinge had come apart in the fall, the two
  // points would differ.
  EXPECT_LT(Vec3::Distance(pivotFromHips, pivotFromThigh), 0.05f);
}

// The world keeps what it found by walking the hierarchy (a body's colliders, the
// body a collider moves with) until the hierarchy changes: changes must be seen.
TEST_F(PhysicsTest, WhatABodyIsMadeOfFollowsTheHierarchyAsItChanges) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* body = scene.CreateGameObject("body");
  body->transform->localPosition = {0, 2, 0};
  body->AddComponent<Rigidbody>();
  Steps(5);  // no collider yet: a shape that touches nothing
  // Added after steps have already run, so the body's shape must be built again. If it kept the
  // empty one, the box would fall through the ground.
  body->AddComponent<BoxCollider>();  // becomes the body's shape: it lands
  Steps(150);
  EXPECT_NEAR(body->transform->position().y, 0.5f, 0.05f);

  // A trigger inside the body, on a child: parts of one body never touch each other...
  GameObject* probe = Box("probe", Vec3::zero, Vector3(0.5f), 0, true);
  // The local position is kept as zero, which puts the probe at the centre of the body's box,
  // fully inside it.
  probe->transform->SetParent(body->transform, false);
  auto* log = probe->AddComponent<EnterLog>();
  Steps(5);
  EXPECT_TRUE(log->others.empty());
  // ...but once it is its own object, it is inside the box and meets it.
  probe->transform->SetParent(nullptr);
  // Nothing has moved: only the change of parent makes the two separate objects, and that is
  // enough for an enter.
  Steps(2);
  EXPECT_EQ(log->others, std::vector<std::string>{"body"});
}

// ---- lifetime ----

TEST_F(PhysicsTest, DestroyedObjectsLeaveTheWorldCleanly) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* a = Box("a", {0, 2, 0});
  a->AddComponent<Rigidbody>();
  GameObject* b = Box("b", {0, 4, 0});
  b->AddComponent<Rigidbody>();
  // Ties b to a, so destroying a first leaves a joint whose other body is gone.
  b->AddComponent<HingeJoint>()->connectedBody = a->GetComponent<Rigidbody>();
  GameObject* t = Box("t", {0, 1, 0}, Vec3::one, 0, true);
  t->AddComponent<EnterLog>();
  Steps(10);
  // Ground, a, b and t: an object with both a collider and a body counts once.
  EXPECT_EQ(world.objectCount(), 4);
  scene.Destroy(a);  // the joint's other body goes first
  scene.FlushDestroyed();
  // Steps while b is still alive, so a joint that kept using the destroyed body would be exercised
  // here.
  Steps(10);
  scene.Destroy(b);
  scene.Destroy(t);
  scene.FlushDestroyed();
  Steps(10);
  EXPECT_EQ(world.objectCount(), 1);
  RaycastHit hit;
  // The ray passes down through where a, b and t were made. Reaching the ground shows that none of
  // them left a shape behind.
  ASSERT_TRUE(world.Raycast({0, 10, 0}, Vec3::down, 20, Physics::AllLayers, hit));
  EXPECT_EQ(hit.gameObject()->name, "ground");
}

// ---- the engine's frame ----

TEST(PhysicsFrameTest, TheEngineStepsPhysicsEveryFixedStep) {
  Engine engine;
  GameObject* ball = engine.scene.CreateGameObject("ball");
  ball->transform->localPosition = {0, 10, 0};
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  // Frames run at 60 a second but physics at 50 steps, so this covers the engine's fixed-step
  // bookkeeping as well as the fall itself.
  engine.RunFrames(60);  // one second: 50 steps
  EXPECT_NEAR(ball->transform->position().y, 10 - 4.905f, 0.12f);
}

TEST(PhysicsFrameTest, AFrameLoopHookDeliversEntersAfterFixedUpdate) {
  Scene scene;
  FrameLoop loop(scene);
  // The loop hands the fixed step to the hook, which stands in for the engine's own wiring. It
  // holds the scene by reference, so the scene is declared first and outlives the loop.
  loop.physicsHook = [&](float step) { scene.System<PhysicsWorld>().Step(step); };
  struct Mover : Behaviour {
    // Moves once per fixed step and not per frame, so the distance covered depends on the steps
    // alone.
    void FixedUpdate() override { transform->localPosition.x += 0.25f; }
  };
  GameObject* fist = scene.CreateGameObject("fist");
  fist->transform->localPosition = {-3, 0, 0};
  fist->AddComponent<BoxCollider>()->isTrigger = true;
  fist->AddComponent<Mover>();
  auto* log = fist->AddComponent<EnterLog>();
  scene.CreateGameObject("zone")->AddComponent<BoxCollider>();
  // Half a second is about 25 fixed steps, taking the fist from -3 to about 3.25. It overlaps the
  // zone only between -1 and 1, so it goes in and out again and reports one enter.
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 60.0f);
  EXPECT_EQ(log->others, (std::vector<std::string>{"zone"}));
}

}  // namespace
}  // namespace fl
