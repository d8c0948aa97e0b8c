// The frame, in this order (tests/platform/app/FrameOrderTest.cpp checks it):
//  0. Time: the real delta is clamped to 1/3 s and scaled by Time::timeScale;
//     deltaTime, time, frameCount and the sequences' clock are set for the frame.
//  1. Input: the pointer's down / held / up of this frame and its position; keys;
//     then the input hook: the UI's event system takes presses and releases here,
//     so this frame's Update already sees what a tap selected or clicked (a tap that
//     ends on a button is not also a punch).
//  2. Physics steps, as many 0.02 s steps as time owes, each: every started
//     behaviour's FixedUpdate, then the physics hook (push moved colliders, one
//     world step, pull dynamic bodies back into transforms, trigger enter events).
//     deltaTime reads as the step's length meanwhile.
//  3. Start of behaviours that have not started, then every active, enabled
//     behaviour's Update, in creation order.
//  4. Timed sequences that are due resume; delayed calls that are due run.
//  5. The tween hook: tweens advance.
//  6. LateUpdate (camera follow); the late hooks in the order added (the engine's
//     audio, then analytics, then any of the program's own, such as the
//     simulator's probes); the UI hook (layout, looks, the draw list); the draw
//     hook (window only).
//  7. Objects destroyed during the frame are freed, until nothing is pending.
// The delete queue is flushed last because anything processed before it may
// expect a destroyed object to still be there within the same frame.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Scene.h"

namespace fl {

class FrameLoop {
 public:
  explicit FrameLoop(Scene& scene);

  // Hooks the engine's modules fill; any may be empty.
  std::function<void()> inputHook;              // step 1, after the input state advanced (UI presses)
  std::function<void(float)> physicsHook;       // step 2, once per fixed step, after FixedUpdate
  std::function<void(float)> tweenHook;         // step 5
  std::function<void()> uiHook;                 // step 6, after LateUpdate
  std::function<void()> drawHook;               // step 6, last (window only)
  // Step 6, after LateUpdate, in the order added: the engine's audio and
  // analytics, then the program's own (the simulator's probes).
  std::vector<std::function<void()>> lateHooks;

  // One frame of `realDelta` seconds (clamped to 1/3 s, scaled by Time::timeScale).
  void Frame(float realDelta);
  long frame() const { return frame_; }
  double clock() const { return clock_; }
  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

 private:
  Scene& scene_;
  long frame_ = 0;
  double clock_ = 0;           // scaled game time, double so long runs stay exact
  double unscaledClock_ = 0;
  double fixedAccumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
};

}  // namespace fl
