// Object lifetime, activation and component lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

using namespace fl;

namespace {
// Records lifecycle callbacks as "id.step" strings in one shared list and compares it with the
// order the scene has to keep. The fixture empties the list before each test, and several tests
// empty it again midway so that only the calls of the next phase are compared. Probe and the small
// stepping behaviours add to it when the scene calls them, from inside AddComponent, SetActive,
// SetParent, the Run functions and FlushDestroyed. Other tests look at the object tree itself:
// component look-ups, world placement and re-parenting.
std::vector<std::string> calls;

struct Probe : Behaviour {
  std::string id;
  int setByBuild = 0;
  // Starts at -1 so that an Awake that never ran can be told from one that ran too early, which
  // would leave 0.
  int seenAtAwake = -1;
  explicit Probe(std::string i = "p") : id(std::move(i)) {}
  void Awake() override { seenAtAwake = setByBuild; calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override { calls.push_back(id + ".Start"); }
  void Update() override { calls.push_back(id + ".Update"); }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

struct Spawner : Behaviour {
  // Not owned. It must be set before the first RunStartAndUpdate, because Update uses it
  // unchecked.
  Scene* scene = nullptr;
  void Update() override {
    if (!spawned) {
      // Limits the spawner to one object however many frames run, so the counts of "late" calls
      // belong to a single probe.
      spawned = true;
      scene->CreateGameObject("late")->AddComponent<Probe>("late");
    }
  }
  bool spawned = false;
};

struct Other : Component {};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  Scene scene;
};
}  // namespace

TEST_F(SceneFixture, LifecycleOrderAndStartBeforeFirstUpdate) {
  GameObject* o = scene.CreateGameObject("a");
  o->AddComponent<Probe>("a");
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  scene.RunStartAndUpdate();
  scene.RunStartAndUpdate();
  // Two frames give one Start and two Updates.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(SceneFixture, ObjectsMadeDuringAFrameStepFromTheNextFrame) {
  auto* s = scene.CreateGameObject("spawner")->AddComponent<Spawner>();
  s->scene = &scene;
  scene.RunStartAndUpdate();
  // The object was made inside this very call, so a zero shows that the running walk does not step
  // what is added to it.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Update"), 0);
  scene.RunStartAndUpdate();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Start"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Update"), 1);
}

// Behaviours with some of the steps, none, or all; each step logs "id.step".
struct Stepper : Behaviour {
  std::string id;
  explicit Stepper(std::string i) : id(std::move(i)) {}
};
struct UpdateAndLate : Stepper {
  using Stepper::Stepper;
  void Update() override { calls.push_back(id + ".U"); }
  void LateUpdate() override { calls.push_back(id + ".L"); }
};
struct FixedOnly : Stepper {
  using Stepper::Stepper;
  void FixedUpdate() override { calls.push_back(id + ".F"); }
};
struct UpdateOnly : Stepper {
  using Stepper::Stepper;
  void Update() override { calls.push_back(id + ".U"); }
};

// The scene stops calling a step a behaviour's class does not have; the others keep
// their creation order through objects switched off and on and behaviours added late.
TEST_F(SceneFixture, EachStepRunsInCreationOrderOnTheBehavioursThatHaveIt) {
  // The fixed step comes first, so a behaviour added since the last frame is not yet started when
  // it runs and gets its first FixedUpdate a frame later.
  auto frame = [this] {
    scene.RunFixedUpdate();
    scene.RunStartAndUpdate();
    scene.RunLateUpdate();
  };
  scene.CreateGameObject("a")->AddComponent<UpdateAndLate>("a");
  scene.CreateGameObject("b")->AddComponent<Stepper>("b");  // no steps at all
  scene.CreateGameObject("c")->AddComponent<FixedOnly>("c");
  GameObject* d = scene.CreateGameObject("d");
  d->AddComponent<UpdateOnly>("d");
  // A second component on the same object, with its own id so that the log tells the two apart;
  // both stop when d is switched off.
  d->AddComponent<FixedOnly>("d2");
  GameObject* e = scene.CreateGameObject("e");
  e->AddComponent<UpdateAndLate>("e");
  e->SetActive(false);
  frame();  // starts them: no FixedUpdate before Start
  frame();
  calls.clear();
  d->SetActive(false);
  frame();
  // With d and e off, c alone has a FixedUpdate and a alone has the other two steps.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.F", "a.U", "a.L"}));
  calls.clear();
  d->SetActive(true);
  e->SetActive(true);
  scene.CreateGameObject("f")->AddComponent<UpdateAndLate>("f");
  frame();  // e and f start now: no FixedUpdate yet for them (they have none anyway)
  frame();
  // Grouped by step, then by creation: d and e are back in their old places between a and f
  // although they were switched on later.
  const std::vector<std::string> steady{"c.F", "d2.F", "a.U", "d.U", "e.U", "f.U", "a.L", "e.L", "f.L"};
  // Two frames ran since the list was cleared. Only the last nine entries are compared, because
  // the first of those frames also starts e and f.
  EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<long>(steady.size()), calls.end()), steady);
}

// Switches objects on from its Start.
struct Waker : Behaviour {
  // Must be filled before the first RunStartAndUpdate, since Start runs once and reads it then.
  std::vector<GameObject*> wake;
  void Start() override {
    calls.push_back("waker.Start");
    for (GameObject* o : wake) o->SetActive(true);
  }
};

// A Start that switches on objects made before and after its own: those made after
// start in the same frame, those made before in the next, as in one walk of every
// behaviour in creation order.
TEST_F(SceneFixture, ObjectsSwitchedOnByAStartStartByTheirPlaceInCreationOrder) {
  std::vector<GameObject*> made;
  auto asleep = [&](const char* id) {  // never woken until switched on
    GameObject* o = scene.CreateGameObject(id);
    // Switched off before the probe is added, so AddComponent does not wake it and the first
    // activation does.
    o->SetActive(false);
    o->AddComponent<Probe>(id);
    made.push_back(o);
  };
  asleep("old1");
  asleep("old2");
  auto* waker = scene.CreateGameObject("waker")->AddComponent<Waker>();
  asleep("new1");
  asleep("new2");
  // This copies the vector, so it has to come after the last asleep() call.
  waker->wake = made;
  calls.clear();
  scene.RunStartAndUpdate();
  // Waking an object also logs Awake and OnEnable, so only entries ending in ".Start" are kept.
  // The suffix has six characters, and the size check keeps the subtraction from wrapping on short
  // entries.
  auto starts = [] {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.size() > 6 && c.compare(c.size() - 6, 6, ".Start") == 0) out.push_back(c);
    return out;
  };
  // The waker is third of five: new1 and new2 still lie ahead of the walk, old1 and old2 are
  // already behind it.
  EXPECT_EQ(starts(), (std::vector<std::string>{"waker.Start", "new1.Start", "new2.Start"}));
  calls.clear();
  scene.RunStartAndUpdate();
  EXPECT_EQ(starts(), (std::vector<std::string>{"old1.Start", "old2.Start"}));
}

TEST_F(SceneFixture, TemplateBuildDefersAwakeUntilFieldsAreSet) {
  Template t;
  t.name = "thing";
  t.localPosition = {1, 2, 3};
  t.build = [](GameObject& root) {
    auto* p = root.AddComponent<Probe>("t");
    p->setByBuild = 7;  // set after AddComponent, as scene data is
  };
  GameObject* parent = scene.CreateGameObject("parent");
  parent->transform->localPosition = {10, 0, 0};
  GameObject* o = scene.Instantiate(t, parent->transform);
  // Awake waited for the build function to return; had it run inside AddComponent, it would have
  // recorded 0.
  EXPECT_EQ(o->GetComponent<Probe>()->seenAtAwake, 7);
  EXPECT_EQ(o->transform->position(), Vector3(11, 2, 3));  // the template's own local placement
  GameObject* again = scene.Instantiate(t);
  EXPECT_NE(again, o);  // a fresh tree each time
}

TEST_F(SceneFixture, DeactivationReachesTheSubtreeAndComesBack) {
  GameObject* root = scene.CreateGameObject("root");
  GameObject* child = scene.CreateGameObject("child", root->transform);
  GameObject* off = scene.CreateGameObject("off", root->transform);
  child->AddComponent<Probe>("c");
  off->SetActive(false);
  off->AddComponent<Probe>("o");  // inactive: no Awake yet
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  calls.clear();
  root->SetActive(false);
  // Switching root off changes the child's state in the hierarchy but leaves its own flag alone,
  // which is how it can come back with root.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  scene.RunStartAndUpdate();  // nothing inactive steps
  EXPECT_EQ(calls.size(), 1u);
  calls.clear();
  root->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));  // "off" stays off
  // Its first activation, so the Awake held back at AddComponent runs now, just before OnEnable.
  // The child above got OnEnable alone because it was already awake.
  off->SetActive(true);
  EXPECT_EQ(calls.back(), "o.OnEnable");
  EXPECT_EQ(calls[calls.size() - 2], "o.Awake");
}

TEST_F(SceneFixture, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* root = scene.CreateGameObject("root");
  GameObject* child = scene.CreateGameObject("child", root->transform);
  child->AddComponent<Probe>("c");
  int before = scene.objectCount();
  scene.Destroy(root);
  EXPECT_EQ(scene.objectCount(), before);  // still there this frame
  // The child is marked at once, although only root was passed to Destroy.
  EXPECT_TRUE(child->destroyed());
  scene.RunStartAndUpdate();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.Update"), 0);  // but no longer stepped
  scene.FlushDestroyed();
  EXPECT_EQ(scene.objectCount(), before - 2);
  EXPECT_EQ(calls.back(), "c.OnDestroy");
  EXPECT_EQ(calls[calls.size() - 2], "c.OnDisable");
}

TEST_F(SceneFixture, ComponentLookupOrder) {
  GameObject* root = scene.CreateGameObject("root");
  GameObject* a = scene.CreateGameObject("a", root->transform);
  GameObject* a1 = scene.CreateGameObject("a1", a->transform);
  GameObject* b = scene.CreateGameObject("b", root->transform);
  // This one is two levels down in the first branch, the next one level down in the second, so a
  // breadth-first search would return side instead.
  Other* deep = a1->AddComponent<Other>();
  Other* side = b->AddComponent<Other>();
  EXPECT_EQ(root->GetComponentInChildren<Other>(), deep);  // depth first, in child order
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Other>(), side);  // inactive skipped...
  EXPECT_EQ(root->GetComponentInChildren<Other>(true), deep);  // ...unless asked
  Other* self = root->AddComponent<Other>();
  EXPECT_EQ(root->GetComponentInChildren<Other>(), self);  // self first
  // The search upwards begins at the object itself, so a1 gets its own component and not the one
  // on root.
  EXPECT_EQ(a1->GetComponentInParent<Other>(), deep);
  EXPECT_EQ(b->GetComponentsInChildren<Other>().size(), 1u);
  EXPECT_EQ(root->transform->Find("a/a1"), a1->transform);
  EXPECT_EQ(root->transform->GetChild(1), b->transform);
  // An index past the last child gives null; root has two children.
  EXPECT_EQ(root->transform->GetChild(5), nullptr);
}

TEST_F(SceneFixture, WorldPlacementThroughTheHierarchy) {
  GameObject* p = scene.CreateGameObject("p");
  p->transform->localPosition = {0, 0, 10};
  p->transform->localRotation = Quat::Euler(0, 90, 0);
  p->transform->localScale = {2, 2, 2};
  GameObject* c = scene.CreateGameObject("c", p->transform);
  c->transform->localPosition = {0, 0, 1};
  // Worked through: (0,0,1) scaled by 2 is (0,0,2), the quarter turn about y makes it (2,0,0), and
  // the parent's position brings it to (2,0,10).
  Vector3 w = c->transform->position();
  EXPECT_NEAR(w.x, 2, 1e-5);  // the parent's forward is +x, doubled
  EXPECT_NEAR(w.z, 10, 1e-5);
  EXPECT_EQ(c->transform->lossyScale(), Vector3(2));
  c->transform->SetPosition({5, 1, 10});
  EXPECT_NEAR(glm::length(c->transform->position() - Vector3(5, 1, 10)), 0, 1e-5);
  c->transform->SetParent(nullptr);  // keeps its world placement
  EXPECT_NEAR(glm::length(c->transform->position() - Vector3(5, 1, 10)), 0, 1e-5);
  // Without a parent the world scale is the local scale, so detaching has written the inherited 2
  // into the child.
  EXPECT_EQ(c->transform->lossyScale(), Vector3(2));
}

TEST_F(SceneFixture, ReparentingUnderAnInactiveParentSwitchesOff) {
  GameObject* off = scene.CreateGameObject("off");
  off->SetActive(false);
  GameObject* o = scene.CreateGameObject("o");
  o->AddComponent<Probe>("o");
  // Drops the Awake and OnEnable logged by AddComponent, so what is left comes from SetParent
  // alone.
  calls.clear();
  o->transform->SetParent(off->transform);
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(calls, (std::vector<std::string>{"o.OnDisable"}));
}
