// The frame loop.
#include "platform/app/FrameLoop.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace fl {

FrameLoop::FrameLoop(Scene& scene) : scene_(scene) {}

void FrameLoop::Frame(float realDelta) {
  float unscaled = std::clamp(realDelta, 0.0f, Time::maxDeltaTime);
  float dt = unscaled * std::max(0.0f, Time::timeScale);
  ++frame_;
  clock_ += dt;
  unscaledClock_ += unscaled;
  Time::unscaledDeltaTime = unscaled;
  Time::deltaTime = dt;
  Time::time = static_cast<float>(clock_);
  Time::unscaledTime = static_cast<float>(unscaledClock_);
  Time::frameCount = frame_;
  scene_.sequences.SetClock(clock_, frame_);

  // 1. Input.
  Input::Advance();
  if (inputHook) inputHook();

  // 2. Physics steps.
  fixedAccumulator_ += dt;
  fixedStepsLastFrame_ = 0;
  const double fixed = Time::fixedDeltaTime;
  Time::inFixedStep = true;
  float frameDelta = Time::deltaTime;
  Time::deltaTime = Time::fixedDeltaTime;  // steps read deltaTime as their step length
  while (fixedAccumulator_ + 1e-9 >= fixed) {
    fixedAccumulator_ -= fixed;
    ++fixedStepsLastFrame_;
    scene_.RunFixedUpdate();
    if (physicsHook) physicsHook(Time::fixedDeltaTime);
  }
  Time::deltaTime = frameDelta;
  Time::inFixedStep = false;

  // 3. Start and Update.
  scene_.RunStartAndUpdate();
  // 4. Sequences and delayed calls.
  scene_.RunSequences(clock_, frame_);
  // 5. Tweens.
  if (tweenHook) tweenHook(dt);
  // 6. Late steps, UI, drawing.
  scene_.RunLateUpdate();
  for (auto& h : lateHooks) h();
  if (uiHook) uiHook();
  if (drawHook) drawHook();
  // 7. Free what was destroyed.
  scene_.FlushDestroyed();
}

}  // namespace fl
