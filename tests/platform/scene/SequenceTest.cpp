// Timed sequences and delayed calls, stepped as the frame loop steps them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

using namespace fl;

namespace {
struct Owner : Behaviour {};

struct Local {
  int* destroyed;
  ~Local() { ++*destroyed; }
};

Routine Steps(std::vector<std::string>* log, int* destroyed) {
  Local guard{destroyed};
  log->push_back("first");
  co_await Wait(1.0f);
  log->push_back("after wait");
  co_await NextFrame();
  log->push_back("next frame");
}

class Sequences : public ::testing::Test {
 protected:
  // One frame of 1/60 s: the clock is set first, as the loop does.
  void Frame() {
    ++frame;
    clock += 1.0 / 60.0;
    scene.sequences.SetClock(clock, frame);
    scene.RunSequences(clock, frame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  Scene scene;
  double clock = 0;
  long frame = 0;
  std::vector<std::string> log;
  int destroyed = 0;
};
}  // namespace

TEST_F(Sequences, FirstStepRunsAtOnceThenResumesAfterItsWait) {
  Owner* o = scene.CreateGameObject("o")->AddComponent<Owner>();
  o->StartCoroutine(Steps(&log, &destroyed));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));  // inside the start call
  Frames(59);
  EXPECT_EQ(log.size(), 1u);
  Frame();  // one second later
  EXPECT_EQ(log.back(), "after wait");
  Frame();
  EXPECT_EQ(log.back(), "next frame");
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(scene.sequences.count(), 0);
}

TEST_F(Sequences, DeactivatingTheOwnerStopsAndDestroysItsSequences) {
  GameObject* go = scene.CreateGameObject("o");
  Owner* o = go->AddComponent<Owner>();
  o->StartCoroutine(Steps(&log, &destroyed));
  go->SetActive(false);
  EXPECT_EQ(destroyed, 1);  // its frame and locals are gone
  go->SetActive(true);
  Frames(120);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));  // and it never comes back
  o->StartCoroutine(Steps(&log, &destroyed));
  scene.Destroy(go);
  scene.FlushDestroyed();
  EXPECT_EQ(destroyed, 2);
}

TEST_F(Sequences, StopOneStopAllAndStartOnInactive) {
  Owner* o = scene.CreateGameObject("o")->AddComponent<Owner>();
  SequenceHandle a = o->StartCoroutine(Steps(&log, &destroyed));
  SequenceHandle b = o->StartCoroutine(Steps(&log, &destroyed));
  o->StopCoroutine(a);
  EXPECT_FALSE(scene.sequences.IsRunning(a));
  EXPECT_TRUE(scene.sequences.IsRunning(b));
  o->StopAllCoroutines();
  EXPECT_EQ(destroyed, 2);
  o->gameObject->SetActive(false);
  EXPECT_FALSE(o->StartCoroutine(Steps(&log, &destroyed)));  // an inactive owner starts nothing
}

namespace {
Routine StopsItself(Behaviour* self, int* after) {
  co_await NextFrame();
  self->gameObject->SetActive(false);  // stops this very sequence
  ++*after;                            // the current step still finishes
  co_await NextFrame();
  ++*after;
}
}  // namespace

TEST_F(Sequences, ASequenceThatSwitchesOffItsOwnerEndsSafely) {
  Owner* o = scene.CreateGameObject("o")->AddComponent<Owner>();
  int after = 0;
  o->StartCoroutine(StopsItself(o, &after));
  Frames(5);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(scene.sequences.count(), 0);
}

TEST_F(Sequences, DelayedCallsRunOnceAndCancelByName) {
  GameObject* go = scene.CreateGameObject("o");
  Owner* o = go->AddComponent<Owner>();
  int a = 0, b = 0;
  o->Invoke("A", 0.5f, [&] { ++a; });
  o->Invoke("B", 0.5f, [&] { ++b; });
  o->CancelInvoke("B");
  EXPECT_TRUE(o->IsInvoking("A"));
  EXPECT_FALSE(o->IsInvoking("B"));
  go->SetActive(false);  // delayed calls are not stopped by deactivation
  Frames(29);
  EXPECT_EQ(a, 0);
  Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  Frames(60);
  EXPECT_EQ(a, 1);
  o->Invoke("A", 0.1f, [&] { ++a; });
  scene.Destroy(go);
  scene.FlushDestroyed();  // they die with their owner
  Frames(30);
  EXPECT_EQ(a, 1);
}
