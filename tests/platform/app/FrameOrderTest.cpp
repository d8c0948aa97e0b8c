// The frame runs its steps in the documented order, once per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

using namespace fl;

namespace {
std::vector<std::string> order;

Routine Ticker() {
  for (;;) {
    order.push_back("sequence");
    co_await NextFrame();
  }
}

struct Counter : Behaviour {
  void Start() override {
    order.push_back("Start");
    StartCoroutine(Ticker());
    Invoke("call", 0.0f, [] { order.push_back("delayed"); });
  }
  void FixedUpdate() override { order.push_back("FixedUpdate"); }
  void Update() override {
    order.push_back(Input::GetMouseButtonDown() ? "Update(down)" : "Update");
  }
  void LateUpdate() override { order.push_back("LateUpdate"); }
  void OnDestroy() override { order.push_back("OnDestroy"); }
};
}  // namespace

TEST(FrameOrder, StepsRunInTheirOrder) {
  Scene scene;
  FrameLoop loop(scene);
  order.clear();
  loop.inputHook = [] { order.push_back(Input::GetMouseButtonDown() ? "input(down)" : "input"); };
  loop.physicsHook = [](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    order.push_back("physics");
  };
  loop.tweenHook = [](float) { order.push_back("tweens"); };
  // The engine's late hooks: audio, then analytics (then the simulator's own).
  loop.lateHooks.push_back([] { order.push_back("audio"); });
  loop.lateHooks.push_back([] { order.push_back("analytics"); });
  loop.uiHook = [] { order.push_back("ui"); };
  loop.drawHook = [] { order.push_back("draw"); };
  GameObject* o = scene.CreateGameObject("counter");
  o->AddComponent<Counter>();

  Input::Reset();
  loop.Frame(0.02f);  // exactly one physics step is owed
  // A sequence's first step runs inside the call that starts it; FixedUpdate waits
  // for Start.
  EXPECT_EQ(order, (std::vector<std::string>{"input", "physics", "Start", "sequence", "Update", "delayed", "tweens",
                                             "LateUpdate", "audio", "analytics", "ui", "draw"}));
  // From now on the behaviour's FixedUpdate comes before each physics step, and
  // the input hook and Update see this frame's press.
  order.clear();
  Input::QueuePointer({PointerEvent::Down, {10, 10}});
  loop.Frame(0.04f);
  EXPECT_EQ(order, (std::vector<std::string>{"input(down)", "FixedUpdate", "physics", "FixedUpdate", "physics",
                                             "Update(down)", "sequence", "tweens", "LateUpdate", "audio", "analytics",
                                             "ui", "draw"}));
  order.clear();
  scene.Destroy(o);
  loop.Frame(0.02f);
  // A destroyed object is no longer stepped (nor its sequences) and is freed last.
  EXPECT_EQ(order, (std::vector<std::string>{"input", "physics", "tweens", "audio", "analytics", "ui", "draw",
                                             "OnDestroy"}));
}

TEST(FrameOrder, PhysicsStepsFollowTheTimeOwed) {
  Scene scene;
  FrameLoop loop(scene);
  int steps = 0;
  loop.physicsHook = [&](float) { ++steps; };
  for (int i = 0; i < 60; ++i) loop.Frame(1.0f / 60.0f);
  EXPECT_EQ(steps, 50);  // one second owes fifty 0.02 s steps
  loop.Frame(5.0f);      // a long stall is clamped to a third of a second
  EXPECT_EQ(steps, 50 + 16);
  EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 3.0f);
  Time::timeScale = 0;   // paused: no game time, no steps
  loop.Frame(0.1f);
  EXPECT_EQ(steps, 66);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
  Time::timeScale = 1;
}
