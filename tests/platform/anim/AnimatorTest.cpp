// Named procedural states, parameters and events.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

using namespace fl;

namespace {
// Each state writes its own time into one axis of the arm, y for idle and z for attack2, so a test
// reads the pose as a clock. The callbacks capture this, so a Rig must not be copied or moved.
struct Rig {
  Scene scene;
  GameObject* arm = scene.CreateGameObject("arm");
  Animator* anim = arm->AddComponent<Animator>();
  Rig() {
    anim->AddState({"idle", 1.0f, true, "", [this](Animator&, float t) { arm->transform->localPosition.y = t; }});
    anim->AddState({"attack2", 0.5f, false, "idle",
                    [this](Animator&, float t) { arm->transform->localPosition.z = t; }});
  }
};
}  // namespace

TEST(AnimatorStates, PlayPosesAndANonLoopingStateGoesOn) {
  Rig r;
  r.anim->Play("idle");
  r.anim->Step(0.25f);
  EXPECT_FLOAT_EQ(r.arm->transform->localPosition.y, 0.25f);
  // 0.25 + 1.0 = 1.25 s, which wraps in the 1 s state back to 0.25.
  r.anim->Step(1.0f);  // loops
  EXPECT_NEAR(r.arm->transform->localPosition.y, 0.25f, 1e-5);
  r.anim->Play("attack2");
  EXPECT_EQ(r.anim->currentState(), "attack2");
  r.anim->Step(0.3f);
  EXPECT_FLOAT_EQ(r.arm->transform->localPosition.z, 0.3f);
  // 0.3 + 0.3 = 0.6 s runs past the 0.5 s length, so the state named as its successor takes over.
  r.anim->Step(0.3f);  // ends and goes back to idle
  EXPECT_EQ(r.anim->currentState(), "idle");
}

TEST(AnimatorStates, PlayingTheCurrentStateGoesOnUnlessATimeIsGiven) {
  Rig r;
  r.anim->Play("idle");
  r.anim->Step(0.4f);
  r.anim->Play("idle");
  EXPECT_FLOAT_EQ(r.anim->stateTime(), 0.4f);
  // An explicit time restarts even the state already playing.
  r.anim->Play("idle", 0.0f);
  EXPECT_FLOAT_EQ(r.anim->stateTime(), 0.0f);
}

TEST(AnimatorStates, UnknownStateLogsAndKeepsTheCurrentOne) {
  Rig r;
  MemorySink sink;
  ScopedSink s(sink);
  r.anim->Play("idle");
  r.anim->Play("dance");
  EXPECT_EQ(r.anim->currentState(), "idle");
  // Exactly one line also proves that playing the known state logged nothing.
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0].level, LogLevel::Warning);
}

TEST(AnimatorStates, FloatsAndEventsOncePerPass) {
  Rig r;
  r.anim->SetFloat("attack2", 2);
  EXPECT_FLOAT_EQ(r.anim->GetFloat("attack2"), 2);
  EXPECT_FLOAT_EQ(r.anim->GetFloat("missing"), 0);
  int hits = 0, loops = 0;
  r.anim->AddEvent("attack2", 0.5f, [&] { ++hits; });
  r.anim->AddEvent("idle", 0.5f, [&] { ++loops; });
  r.anim->Play("attack2");
  for (int i = 0; i < 10; ++i) r.anim->Step(0.05f);  // the whole 0.5 s state
  EXPECT_EQ(hits, 1);
  // No Play call here: idle follows from attack2 ending, and 30 steps of 0.1 s cover its 1 s
  // length three times.
  for (int i = 0; i < 30; ++i) r.anim->Step(0.1f);   // three passes of idle
  EXPECT_EQ(loops, 3);
}
