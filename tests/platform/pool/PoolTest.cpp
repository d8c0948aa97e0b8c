// Pools driven by a real scene and frame loop at 1/60 s frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/pool/Pool.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

using namespace fl;

namespace {
// Runs one pool, kept under the name "Shots", through hand-out, take-back and reuse inside a live
// scene. The fixture's template builds a Shot with a Trail child; the Shot records its own
// wake-ups and placement, and the tests compare those records with the pool's counters. Building
// raises builtCount, a take-back moves an instance from Count to idleCount, and the next matching
// spawn takes it from there. Delayed take-backs need Frames to move game time on. Instances belong
// to the scene, so their pointers end when it is cleared.
constexpr float frameTime = 1.0f / 60.0f;

// A pooled projectile: remembers what its steps saw.
struct Shot : Behaviour {
  int hits = 0;  // game state that must survive a take-back
  int awakes = 0;
  int enables = 0;
  Vector3 enabledAt{-1, -1, -1};
  Quaternion enabledRotation;
  // Borrowed and may stay null, in which case OnDisable records nothing; a list set here has to
  // outlive the Shot.
  std::vector<std::string>* disabled = nullptr;
  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    // Copied during the callback, not read afterwards, so a pool that activates first and places
    // later is caught.
    enabledAt = transform->position();
    enabledRotation = transform->rotation();
  }
  void OnDisable() override {
    if (disabled) disabled->push_back(gameObject->name);
  }
};

class Pools : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time is static state that outlasts a test, and the delayed take-back test leaves timeScale
    // at 0.5.
    Time::Reset();
    loop.tweenHook = [this](float dt) { scene.System<TweenManager>().Update(dt); };
    shot.name = "Shot";
    shot.localPosition = {0, 1, 0};
    // Runs when an instance is built, not when an idle one is reused, so each instance gets its
    // components once.
    shot.build = [](GameObject& root) {
      root.AddComponent<Shot>();
      root.scene().CreateGameObject("Trail", root.transform);
    };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(frameTime);
  }
  static Shot* ShotOf(Transform* t) { return t->gameObject->GetComponent<Shot>(); }

  std::vector<std::string> disabled;  // outlives the scene: its teardown disables shots
  Scene scene;
  // Members initialise in this order: the loop and the pool reference need the scene above them to
  // exist already.
  FrameLoop loop{scene};
  Pool& pool = scene.System<PoolManager>().Get("Shots");
  Template shot;
};
}  // namespace

TEST_F(Pools, ReuseHandsBackTheSameInstanceWithItsFieldValues) {
  Transform* a = pool.Spawn(shot, {1, 2, 3}, Quat::identity);
  ShotOf(a)->hits = 7;
  pool.Despawn(a);
  Template copy = shot;  // matched by name: a copy of the template reuses too
  Transform* again = pool.Spawn(copy, {4, 5, 6}, Quat::identity);
  EXPECT_EQ(again, a);
  EXPECT_EQ(ShotOf(again)->hits, 7);
  EXPECT_EQ(ShotOf(again)->awakes, 1);
  EXPECT_EQ(ShotOf(again)->enables, 2);
  Transform* b = pool.Spawn(shot, {0, 0, 0}, Quat::identity);  // none idle: a new one
  EXPECT_NE(b, a);
  EXPECT_EQ(pool.builtCount(), 2);
  EXPECT_EQ(&scene.System<PoolManager>().Get("Shots"), &pool);
  EXPECT_EQ(scene.System<PoolManager>().Find("Other"), nullptr);
}

TEST_F(Pools, IdleInstanceIsInactiveUnderTheGroup) {
  Transform* holder = scene.CreateGameObject("Holder")->transform;
  Transform* a = pool.Spawn(shot, {1, 0, 0}, Quat::identity, holder);
  EXPECT_EQ(a->parent(), holder);
  EXPECT_TRUE(a->gameObject->activeInHierarchy());
  pool.Despawn(a);
  EXPECT_FALSE(a->gameObject->activeSelf());
  EXPECT_EQ(a->parent(), pool.group());
  EXPECT_FALSE(pool.IsSpawned(a));
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(pool.idleCount(shot), 1);

  // Taking back what is not out changes nothing and says so.
  MemorySink sink;
  ScopedSink scoped(sink);
  // A second entry among the idle ones would let two later spawns share one instance, so idleCount
  // must still be 1 afterwards.
  pool.Despawn(a);
  pool.Despawn(holder);
  pool.Despawn(nullptr, 2.0f);
  EXPECT_EQ(sink.Count("pool Shots: Shot is not handed out, not taken back"), 1);
  EXPECT_EQ(sink.Count("pool Shots: Holder is not handed out, not taken back"), 1);
  EXPECT_EQ(sink.Count("pool Shots: null is not handed out, delayed take-back ignored"), 1);
  EXPECT_EQ(pool.idleCount(shot), 1);
  EXPECT_EQ(holder->parent(), nullptr);
}

struct PlaceCase {
  const char* name;
  bool reuse;      // the instance was out before
  bool atPlace;    // given a world position and rotation, else the template's own
  bool underHolder;
};

class PoolPlacement : public Pools, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PoolPlacement, OnEnableSeesTheSpawnPlacement) {
  const PlaceCase& c = GetParam();
  Transform* holder = scene.CreateGameObject("Holder")->transform;
  holder->localPosition = {10, 0, 0};
  // Moved and turned, the holder makes a mix-up of local and world placement visible.
  holder->SetEulerAngles({0, 90, 0});
  Transform* parent = c.underHolder ? holder : nullptr;
  // The first use leaves a far-off, tilted placement behind, so anything not reset on reuse shows
  // up.
  if (c.reuse) pool.Despawn(pool.Spawn(shot, {-7, -7, -7}, Quat::Euler(30, 0, 0)));
  const Vector3 at{3, 4, 5};
  const Quaternion turn = Quat::Euler(0, 45, 0);
  Transform* t = c.atPlace ? pool.Spawn(shot, at, turn, parent) : pool.Spawn(shot, parent);
  Shot* s = ShotOf(t);
  // A given place is in world space even under a holder, so (3, 4, 5) is expected unchanged. The
  // template's place is local: (0, 1, 0) under the holder at (10, 0, 0) comes out at (10, 1, 0),
  // as a turn about y leaves the y axis alone.
  Vector3 expectedAt = c.atPlace ? at : (parent ? parent->TransformPoint(shot.localPosition) : shot.localPosition);
  Quaternion expectedTurn = c.atPlace ? turn : (parent ? parent->rotation() : Quat::identity);
  EXPECT_LT(Vec3::Distance(s->enabledAt, expectedAt), 1e-4f);
  EXPECT_LT(Quat::Angle(s->enabledRotation, expectedTurn), 1e-2f);
  EXPECT_EQ(s->awakes, 1);
  EXPECT_EQ(pool.builtCount(), 1);
  EXPECT_TRUE(t->Find("Trail")->gameObject->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolPlacement,
                         ::testing::Values(PlaceCase{"NewAtPlace", false, true, false},
                                           PlaceCase{"ReusedAtPlace", true, true, false},
                                           PlaceCase{"NewUnderParent", false, true, true},
                                           PlaceCase{"ReusedUnderParent", true, true, true},
                                           PlaceCase{"NewAtTemplatePlace", false, false, true},
                                           PlaceCase{"ReusedAtTemplatePlace", true, false, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Pools, DelayedTakeBackOfAnEarlierUseLeavesTheNextUseOut) {
  Transform* a = pool.Spawn(shot, {0, 0, 0}, Quat::identity);
  pool.Despawn(a, 1.0f);
  // Half a second in, the shot is returned and handed out again while the first delay has 0.5 s
  // left. That falls due about 30 frames into the next 60, and the pointer alone cannot tell the
  // two uses apart.
  Frames(30);
  pool.Despawn(a);
  Transform* again = pool.Spawn(shot, {0, 0, 0}, Quat::identity);
  ASSERT_EQ(again, a);
  Frames(60);  // the first take-back came due in here
  EXPECT_TRUE(pool.IsSpawned(a));
  EXPECT_TRUE(a->gameObject->activeSelf());

  // This use's own delayed take-back runs on game time.
  Time::timeScale = 0.5f;
  pool.Despawn(a, 0.5f);
  // At half speed 0.5 s of game time takes 60 frames: 58 give about 0.483 s and 62 about 0.517 s,
  // which leaves two frames of slack on either side for rounding.
  Frames(58);
  EXPECT_TRUE(pool.IsSpawned(a));
  Frames(4);
  EXPECT_FALSE(pool.IsSpawned(a));
  EXPECT_EQ(a->parent(), pool.group());
}

TEST_F(Pools, DespawnAllTakesEverythingBackInHandOutOrder) {
  std::vector<Transform*> out;
  for (int i = 0; i < 4; ++i) {
    Transform* parent = i == 2 ? out[0] : nullptr;  // one rides on another instance
    out.push_back(pool.Spawn(shot, {float(i), 0, 0}, Quat::identity, parent));
    out.back()->gameObject->name = "shot" + std::to_string(i);
    ShotOf(out.back())->disabled = &disabled;
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pool.At(i), out[i]);
  EXPECT_EQ(pool.At(4), nullptr);
  EXPECT_EQ(pool.At(-1), nullptr);
  pool.Despawn(out[1]);
  EXPECT_EQ(pool.At(1), out[2]);  // hand-out order closes up
  disabled.clear();
  pool.DespawnAll();
  // shot2 went dark with its carrier shot0, then was taken back on its own.
  EXPECT_EQ(disabled, (std::vector<std::string>{"shot0", "shot2", "shot3"}));
  EXPECT_EQ(pool.Count(), 0);
  // shot2 needs its own inactive flag and has to leave shot0 for the group; being dark through its
  // carrier is not enough.
  for (Transform* t : out) {
    EXPECT_EQ(t->parent(), pool.group());
    EXPECT_FALSE(t->gameObject->activeSelf());
  }
  EXPECT_EQ(pool.idleCount(shot), 4);
  for (int i = 0; i < 4; ++i) pool.Spawn(shot, {0, 0, 0}, Quat::identity);
  EXPECT_EQ(pool.builtCount(), 4);  // a warm pool builds nothing
}

TEST_F(Pools, PreloadedInstancesWaitIdleUntilFirstHandedOut) {
  pool.Preload(shot, 3);
  EXPECT_EQ(pool.builtCount(), 3);
  EXPECT_EQ(pool.idleCount(shot), 3);
  EXPECT_EQ(pool.Count(), 0);
  for (Transform* t : pool.group()->children()) {
    EXPECT_FALSE(t->gameObject->activeSelf());
    // Awake waits for the first activation, so preloading builds the objects without starting
    // them.
    EXPECT_EQ(ShotOf(t)->awakes, 0);
  }
  Transform* t = pool.Spawn(shot, {2, 0, 0}, Quat::identity);
  EXPECT_EQ(ShotOf(t)->awakes, 1);
  EXPECT_EQ(ShotOf(t)->enabledAt, Vector3(2, 0, 0));
  EXPECT_EQ(pool.builtCount(), 3);
}

TEST_F(Pools, ClearedSceneLeavesAPoolThatStillWorks) {
  Transform* a = pool.Spawn(shot, {0, 0, 0}, Quat::identity);
  pool.Despawn(a, 0.5f);
  pool.Spawn(shot, {0, 0, 0}, Quat::identity);
  scene.Clear();  // frees the group and every instance
  // The Transform pointers taken above are dead from here on, while the pool itself outlives the
  // clear and its reference stays valid.
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(pool.idleCount(shot), 0);
  Frames(60);  // the pending take-back went with the group
  Transform* b = pool.Spawn(shot, {1, 0, 0}, Quat::identity);
  ASSERT_NE(pool.group(), nullptr);
  EXPECT_EQ(b->parent(), pool.group());
  // Two built before the clear and one after: the counter runs on across it.
  EXPECT_EQ(pool.builtCount(), 3);
}
