// Animator stepping.
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace fl {

void Animator::AddState(AnimatorState state) {
  // Length is a divisor in normalizedTime, Step and Pose, so zero or a negative value becomes a
  // millisecond.
  if (state.length <= 0) state.length = 1e-3f;
  std::string name = state.name;
  states_[name] = std::move(state);
}

bool Animator::HasState(const std::string& name) const { return states_.count(name) > 0; }

const AnimatorState* Animator::Find(const std::string& name) const {
  auto it = states_.find(name);
  return it == states_.end() ? nullptr : &it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimatorState* s = Find(state);
  if (!s) {
    Log::Write(LogLevel::Warning, "Animator on " + gameObject->name + ": no state \"" + state + "\"");
    return;
  }
  // A negative time, the default, leaves a running state alone, so callers may ask for the same
  // state every frame; passing 0 restarts it.
  if (normalizedTime < 0 && current_ == state) return;
  current_ = state;
  time_ = std::max(0.0f, normalizedTime) * s->length;
  Pose();
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::AddEvent(const std::string& state, float normalizedTime, std::function<void()> call) {
  events_.push_back({state, normalizedTime, std::move(call)});
}

float Animator::normalizedTime() const {
  const AnimatorState* s = Find(current_);
  return s ? time_ / s->length : 0.0f;
}

void Animator::Pose() {
  const AnimatorState* s = Find(current_);
  if (!s || !s->pose) return;
  // A looping state wraps, so 2.5 s into a 1 s state poses at 0.5; any other state stays at its
  // end.
  float t = s->loop ? std::fmod(time_, s->length) : std::min(time_, s->length);
  s->pose(*this, t);
}

void Animator::Step(float dt) {
  const AnimatorState* s = Find(current_);
  if (!s) return;
  float before = time_ / s->length;
  time_ += dt * speed;
  float after = time_ / s->length;
  // Events whose moment was passed in this step, in the order they were added;
  // an event may play another state, which ends the walk.
  std::string playing = current_;
  // Calls are copied out before any runs, because a callback may add events and so invalidate a
  // walk over events_.
  std::vector<std::function<void()>> due;
  for (const Event& e : events_) {
    if (e.state != playing) continue;
    // time_ is not wrapped for loops, so a rise in the floor marks a crossing: for an event at
    // 0.25, going from 1.2 to 1.3 lifts the floor of the difference from 0 to 1.
    bool crossed = s->loop ? std::floor(after - e.at) > std::floor(before - e.at) : before < e.at && e.at <= after;
    if (crossed) due.push_back(e.call);
  }
  // The follow-on state is entered before the callbacks run, so a state played by a callback has
  // the last word.
  if (!s->loop && time_ >= s->length && !s->next.empty() && Find(s->next)) {
    current_ = s->next;
    time_ = 0;
  }
  Pose();
  for (auto& call : due) {
    call();
    if (current_ != playing) break;
  }
}

void Animator::Update() { Step(Time::deltaTime); }

}  // namespace fl
