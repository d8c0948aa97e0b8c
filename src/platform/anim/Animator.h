// Animators: named procedural states that pose an object's bones over time, with
// float parameters and events at moments of a state. A state is a function of the
// time spent in it; a state that does not loop holds its last pose or goes on to
// the state it names. Scene data builds the states; game code plays them by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace fl {

class Animator;

struct AnimatorState {
  std::string name;
  float length = 1.0f;   // seconds of one pass at speed 1
  bool loop = true;
  std::string next;      // for a state that does not loop: where it goes when it ends ("" holds)
  // Poses the bones for `t` seconds into the state (0 <= t <= length when not looping).
  std::function<void(Animator& animator, float t)> pose;
};

class Animator : public Behaviour {
 public:
  float speed = 1.0f;    // multiplies time in every state

  void AddState(AnimatorState state);
  bool HasState(const std::string& name) const;
  // Starts `state`. With no normalized time given, a state already playing goes on;
  // otherwise it starts at `normalizedTime` (0 = the beginning). An unknown state logs
  // a warning and changes nothing.
  void Play(const std::string& state, float normalizedTime = -1.0f);
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  // Runs `call` each time the state passes `normalizedTime` (0..1) of a pass.
  void AddEvent(const std::string& state, float normalizedTime, std::function<void()> call);

  const std::string& currentState() const { return current_; }
  float stateTime() const { return time_; }          // seconds in the current state
  float normalizedTime() const;                      // passes done: 1 at the end of the first pass

  // Advances the current state by `dt` seconds and poses; Update calls it.
  void Step(float dt);
  void Update() override;

 private:
  struct Event {
    std::string state;
    float at;
    std::function<void()> call;
  };
  const AnimatorState* Find(const std::string& name) const;
  void Pose();
  std::map<std::string, AnimatorState> states_;
  std::map<std::string, float> floats_;
  std::vector<Event> events_;
  std::string current_;
  float time_ = 0;
};

}  // namespace fl
