// Behaviour: enable state, sequences and delayed calls on the owner's scene.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace fl {

// Pairs a behaviour's enable state with its OnEnable and OnDisable calls, and hands its sequences
// and delayed calls to the scene's shared lists. Entries there are filed under the behaviour's own
// pointer, so they must be dropped before it dies. Delayed calls are timed on the sequences'
// clock.
Behaviour::~Behaviour() {
  // A behaviour that was never attached has no scene to clean up in.
  if (!gameObject) return;
  Scene& s = SceneOf();
  s.sequences.StopAll(this);
  s.invokes.CancelAll(this);
}

Scene& Behaviour::SceneOf() const { return gameObject->scene(); }

void Behaviour::FixedUpdate() { Scene::NoteEmptyStep(*this, noFixedUpdate); }
void Behaviour::Update() { Scene::NoteEmptyStep(*this, noUpdate); }
void Behaviour::LateUpdate() { Scene::NoteEmptyStep(*this, noLateUpdate); }

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject && gameObject->activeInHierarchy() && !destroyed_;
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!gameObject || !gameObject->activeInHierarchy() || destroyed_) return;
  if (value) {
    if (!awoken_) return;  // OnEnable follows Awake when the build ends
    if (!enabledCalled_) {
      // Set before the hook runs, so that a SetEnabled(false) made inside OnEnable still gets its
      // matching OnDisable.
      enabledCalled_ = true;
      OnEnable();
    }
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

SequenceHandle Behaviour::StartCoroutine(Routine routine) {
  if (!gameObject || !gameObject->activeInHierarchy() || destroyed_) {
    Log::Write(LogLevel::Warning, "sequence not started: " + (gameObject ? gameObject->name : std::string("?")) +
                                      " is inactive");
    return {};
  }
  return SceneOf().sequences.Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(SequenceHandle handle) {
  if (handle) SceneOf().sequences.Stop(handle);
}

void Behaviour::StopAllCoroutines() { SceneOf().sequences.StopAll(this); }

void Behaviour::Invoke(const std::string& name, float delay, DelayedCall call) {
  Scene& s = SceneOf();
  // The due time is absolute: at clock 12.5 a delay of 2 falls due at 14.5, and a negative delay
  // counts as 0.
  s.invokes.Add(this, name, s.sequences.clock() + std::max(0.0f, delay), 0.0, std::move(call));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float interval, DelayedCall call) {
  Scene& s = SceneOf();
  // The interval is held to at least a millisecond, since 0 is what Invoke passes for a single
  // call.
  s.invokes.Add(this, name, s.sequences.clock() + std::max(0.0f, delay), std::max(1e-3f, interval), std::move(call));
}

void Behaviour::CancelInvoke(const std::string& name) { SceneOf().invokes.Cancel(this, name); }
void Behaviour::CancelInvoke() { SceneOf().invokes.CancelAll(this); }
bool Behaviour::IsInvoking(const std::string& name) const { return SceneOf().invokes.IsPending(this, name); }

}  // namespace fl
