// The object rules the game leans on, one case each, driven through the real frame
// loop: a probe writes every call it receives into one journal, and each case
// checks the journal of the frame where the rule matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

std::vector<std::string> journal;

// Records its calls as "name.Call" (by default its object's name); each hook may
// act inside the call.
struct Probe : Behaviour {
  std::string name;
  std::function<void(Probe&)> onUpdate, onFixedUpdate, onDisable, onDestroy;
  std::function<void(Probe&, Collider&)> onTrigger;

  void Note(const std::string& call) { journal.push_back((name.empty() ? gameObject->name : name) + "." + call); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    Note("FixedUpdate");
    if (onFixedUpdate) onFixedUpdate(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnTriggerEnter(Collider& other) override {
    Note("OnTriggerEnter(" + other.gameObject->name + ")");
    if (onTrigger) onTrigger(*this, other);
  }
  void OnDisable() override {
    Note("OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

Routine Recorder(std::string name, float wait) {
  journal.push_back(name + ".before");
  co_await Wait(wait);
  journal.push_back(name + ".after");
}

Routine Forever(std::string name) {
  for (;;) {
    journal.push_back(name + ".tick");
    co_await NextFrame();
  }
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    Time::Reset();
    Input::Reset();
    loop.physicsHook = [this](float dt) { scene.System<PhysicsWorld>().Step(dt); };
  }
  void TearDown() override { scene.Clear(); }

  Probe* Make(const std::string& name, Transform* parent = nullptr) {
    return scene.CreateGameObject(name, parent)->AddComponent<Probe>();
  }
  // One frame, by default of exactly one physics step; returns what the probes
  // recorded in it.
  std::vector<std::string> Frame(float seconds = Time::fixedDeltaTime) {
    journal.clear();
    loop.Frame(seconds);
    return journal;
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  static long CountOf(const std::vector<std::string>& calls, const std::string& call) {
    return std::count(calls.begin(), calls.end(), call);
  }

  Scene scene;
  FrameLoop loop{scene};
};

using Calls = std::vector<std::string>;

// An OnDestroy that destroys another object: that one is freed in the same frame,
// not left for the next one (the queue is flushed until nothing is pending).
TEST_F(Lifecycle, AnObjectDestroyedFromOnDestroyIsFreedInTheSameFrame) {
  Probe* a = Make("a");
  Probe* b = Make("b");
  a->onDestroy = [b](Probe&) { Destroy(b->gameObject); };
  Frame();
  const int before = scene.objectCount();
  Destroy(a->gameObject);
  const Calls calls = Frame();
  EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
            (Calls{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(scene.objectCount(), before - 2);
}

// SetActive(true) from inside OnDisable: the object ends active, and the
// behaviours after the one that switched it back are not switched off.
TEST_F(Lifecycle, SwitchingAnObjectBackOnInsideOnDisableLeavesItOn) {
  GameObject* o = scene.CreateGameObject("o");
  Probe* first = o->AddComponent<Probe>();
  first->name = "first";
  Probe* second = o->AddComponent<Probe>();
  second->name = "second";
  Frame();
  second->StartCoroutine(Forever("second"));
  // Only the first time: the scene's clean-up at the end disables it again.
  first->onDisable = [once = true](Probe& p) mutable {
    if (once) p.gameObject->SetActive(true);
    once = false;
  };
  journal.clear();
  o->SetActive(false);
  EXPECT_EQ(journal, (Calls{"first.OnDisable", "first.OnEnable"}));
  EXPECT_TRUE(o->activeInHierarchy());
  const Calls calls = Frame();
  EXPECT_TRUE(Has(calls, "second.Update"));
  EXPECT_TRUE(Has(calls, "second.tick"));  // its sequence was never stopped
}

// A behaviour that destroys a later one during Update: the later one is not
// updated in that frame, and stays readable until the frame ends.
TEST_F(Lifecycle, ALaterBehaviourDestroyedDuringUpdateIsNotUpdated) {
  Probe* early = Make("early");
  Probe* late = Make("late");
  Frame();
  early->onUpdate = [late](Probe&) { Destroy(late->gameObject); };
  GameObject* lateObject = late->gameObject;
  bool readableInLateHook = false;
  loop.lateHooks.push_back([&] { readableInLateHook = lateObject->name == "late" && lateObject->destroyed(); });
  const Calls calls = Frame();
  EXPECT_EQ(calls, (Calls{"early.FixedUpdate", "late.FixedUpdate", "early.Update", "late.OnDisable", "late.OnDestroy"}));
  EXPECT_TRUE(readableInLateHook);
}

// A child and then its parent destroyed in the same frame: one batch. The tree is
// freed as one, parent first, and the parent still has its child in OnDestroy.
TEST_F(Lifecycle, ANestedEntryOfADestroyBatchGoesWithItsParent) {
  Probe* parent = Make("parent");
  Probe* child = Make("child", parent->transform);
  Frame();
  size_t childrenInOnDestroy = 99;
  parent->onDestroy = [&](Probe& p) { childrenInOnDestroy = p.transform->children().size(); };
  Destroy(child->gameObject);
  Destroy(parent->gameObject);
  const Calls calls = Frame();
  EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
            (Calls{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
  EXPECT_EQ(childrenInOnDestroy, 1u);
}

// Wait(0) started in Update resumes in the next frame, not later in the same one
// (an enemy's hit reaction counts on a frame passing between its two steps).
TEST_F(Lifecycle, WaitZeroEndsInTheNextFrameNotTheOneItStartedIn) {
  Probe* p = Make("p");
  Frame();
  bool started = false;
  p->onUpdate = [&started](Probe& self) {
    if (!started) self.StartCoroutine(Recorder("wait", 0.0f));
    started = true;
  };
  EXPECT_EQ(Frame(), (Calls{"p.FixedUpdate", "p.Update", "wait.before"}));
  EXPECT_EQ(Frame(), (Calls{"p.FixedUpdate", "p.Update", "wait.after"}));
}

// An object made during FixedUpdate gets no physics step before its Start, even
// when the same frame owes another step; its Start comes before its first Update.
TEST_F(Lifecycle, AnObjectMadeInFixedUpdateStartsBeforeItsFirstStep) {
  Probe* maker = Make("maker");
  Frame();
  bool made = false;
  maker->onFixedUpdate = [&](Probe&) {
    if (!made) Make("made");
    made = true;
  };
  const Calls calls = Frame(0.04f);  // two physics steps
  EXPECT_EQ(calls, (Calls{"maker.FixedUpdate", "made.Awake", "made.OnEnable", "maker.FixedUpdate", "made.Start",
                          "maker.Update", "made.Update"}));
  EXPECT_EQ(CountOf(Frame(), "made.FixedUpdate"), 1);
}

// An object made inside a trigger callback, overlapping the pair that fired: it
// joins the world afterwards and reports its own enter in a later step, never
// inside the delivery that made it; it gets no physics step before its Start.
TEST_F(Lifecycle, AnObjectMadeInATriggerCallbackJoinsAfterTheCallback) {
  auto boxed = [this](const std::string& name, Vector3 at, bool trigger) {
    Probe* p = Make(name);
    p->transform->localPosition = at;
    auto* c = p->gameObject->AddComponent<BoxCollider>();
    c->isTrigger = trigger;
    return p;
  };
  Probe* zone = boxed("zone", {0, 0, 0}, true);
  Probe* mover = boxed("mover", {5, 0, 0}, false);
  Frame();
  bool made = false;
  zone->onTrigger = [&](Probe&, Collider&) {
    if (made) return;
    made = true;
    boxed("spark", {0.2f, 0, 0}, true);
  };
  mover->transform->localPosition = {0.3f, 0, 0};
  const Calls calls = Frame(0.04f);  // the enter comes in the first of two steps
  // Where the nth occurrence of a call is in the frame's journal (its end if fewer).
  auto at = [&calls](const std::string& call, int nth = 1) {
    int seen = 0;
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == call && ++seen == nth) return i;
    return calls.size();
  };
  EXPECT_EQ(CountOf(calls, "zone.OnTriggerEnter(mover)"), 1);
  EXPECT_LT(at("zone.OnTriggerEnter(mover)"), at("zone.FixedUpdate", 2));
  EXPECT_FALSE(Has(calls, "spark.FixedUpdate"));
  // Its own enter, if it comes in this frame, comes after the second step began.
  EXPECT_GT(at("spark.OnTriggerEnter(mover)"), at("zone.FixedUpdate", 2));
  EXPECT_LT(at("spark.Start"), at("spark.Update"));
  const Calls next = Frame();
  EXPECT_EQ(CountOf(calls, "spark.OnTriggerEnter(mover)") + CountOf(next, "spark.OnTriggerEnter(mover)"), 1);
  EXPECT_EQ(CountOf(next, "zone.OnTriggerEnter(mover)"), 0);  // once per overlap
}

// InvokeRepeating runs at its interval, goes on while its owner is inactive, and
// dies with its owner.
TEST_F(Lifecycle, ARepeatingCallRunsAtItsIntervalAndDiesWithItsOwner) {
  Probe* p = Make("p");
  Frame();
  int runs = 0;
  p->InvokeRepeating("tick", 0.5f, 0.25f, [&runs] { ++runs; });
  for (int i = 0; i < 60; ++i) Frame();  // 1.2 s: at 0.5, 0.75 and 1.0
  EXPECT_EQ(runs, 3);
  p->gameObject->SetActive(false);
  for (int i = 0; i < 10; ++i) Frame();  // at 1.25
  EXPECT_EQ(runs, 4);
  Destroy(p->gameObject);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(scene.invokes.count(), 0);
}

}  // namespace
}  // namespace fl
