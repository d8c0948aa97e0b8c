// Tweens: the manager's update walk, easings, and the transform and getter-setter tweens.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scratch.h"

namespace fl {

// What every update reads of a tween comes first, with the completion callback's
// emptiness right after, in one cache line: an update passes hundreds of
// overwritten tweens by on those alone.
struct alignas(64) TweenRecord {
  uint64_t id = 0;
  const void* target = nullptr;
  void* targetTweens = nullptr;  // the manager's entry for `target` while active
  float duration = 0;     // seconds from start to end
  float elapsed = 0;      // seconds since the start
  uint32_t channels = 0;  // TweenChannel bits it writes; 0 = unknown
  bool started = false;
  bool paused = false;
  bool active = true;     // not completed or killed
  TweenCallback onComplete;
  TweenStarter start;  // captures the start value
  TweenUpdater apply;  // writes the value at an eased progress
  float delay = 0;        // seconds before the start
  float waited = 0;       // seconds of the delay gone by
  Ease ease = Ease::OutQuad;
};
static_assert(offsetof(TweenRecord, onComplete) + sizeof(void*) <= 64, "the fields every update reads fill one line");

namespace {
// Ids are unique across managers, so a handle never finds a stranger's tween.
uint64_t nextTweenId = 1;
// Frame times summed in floats fall a hair short of round durations (60 frames
// of 1/60 s add up to 0.99999994 s): an end that close counts as reached.
constexpr float slack = 1e-5f;  // seconds
// Managers alive now: a handle kept past its scene finds nothing.
std::vector<const TweenManager*>& LiveManagers() {
  static std::vector<const TweenManager*> live;
  return live;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::OutSine: return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InQuad: return t * t;
    // The two halves meet at t = 0.5, where both give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    // Peaks at t = 0.2, 0.6 and 1 and touches zero at 0.4 and 0.8, so it ends on the target value.
    case Ease::Flash: return std::fabs(std::sin(2.5f * Mathf::PI * t));
    // Bending t first makes the early flashes quick and the late ones slow: the first peak comes
    // at about t = 0.11 instead of 0.2.
    case Ease::OutFlash: return Evaluate(Ease::Flash, t * (2.0f - t));
  }
  return t;
}

// --- TweenHandle -----------------------------------------------------------

TweenRecord* TweenHandle::Find() const {
  if (!manager_) return nullptr;
  auto& live = LiveManagers();
  // The pointer is only compared until it is known to be alive. If a new manager has taken the old
  // address, the id is still unknown to it and the search finds nothing.
  if (std::find(live.begin(), live.end(), manager_) == live.end()) return nullptr;
  return manager_->Find(id_);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  // Changing the curve midway keeps the elapsed time, so the value may jump at the next write.
  if (TweenRecord* r = Find()) r->ease = ease;
  return *this;
}

// A negative delay becomes 0, and so does NaN, because std::max keeps its first argument when the
// comparison is false.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  // A delay only means something before the start.
  if (TweenRecord* r = Find(); r && !r->started) r->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
  if (TweenRecord* r = Find(); r && r->active) r->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Pause() {
  if (TweenRecord* r = Find(); r && r->active) r->paused = true;
}

void TweenHandle::Play() {
  if (TweenRecord* r = Find(); r && r->active) r->paused = false;
}

void TweenHandle::Kill(bool complete) {
  if (TweenRecord* r = Find(); r && r->active) {
    // A local copy, because the completion callback may assign to this very handle while KillIds
    // still reads the id.
    const uint64_t id = id_;
    manager_->KillIds({&id, 1}, complete);
  }
}

bool TweenHandle::IsActive() const {
  TweenRecord* r = Find();
  // A record can still be found after its tween ended, until Compact runs, so finding it is not
  // enough.
  return r && r->active;
}

bool TweenHandle::IsPlaying() const {
  TweenRecord* r = Find();
  return r && r->active && !r->paused;
}

float TweenHandle::duration() const {
  TweenRecord* r = Find();
  return r ? r->duration : 0.0f;
}

// The delay is not counted: with a delay of 1 s, 1.5 s of updates read as 0.5.
float TweenHandle::elapsed() const {
  TweenRecord* r = Find();
  return r ? r->elapsed : 0.0f;
}

// --- TweenManager ----------------------------------------------------------

TweenManager::TweenManager(Scene& /*scene*/) { LiveManagers().push_back(this); }

TweenManager::~TweenManager() {
  auto& live = LiveManagers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenHandle TweenManager::Add(const void* target, float duration, TweenStarter start, uint32_t channels) {
  TweenRecord* r = records_.Make();
  r->id = nextTweenId++;
  r->target = target;
  r->channels = channels;
  r->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  r->start = std::move(start);
  uint64_t id = r->id;
  tweens_.push_back(r);
  auto it = activeByTarget_.find(target);
  if (it == activeByTarget_.end()) {
    if (spareEntries_.empty()) {
      it = activeByTarget_.emplace(target, TargetTweens{}).first;
    } else {
      auto node = std::move(spareEntries_.back());
      spareEntries_.pop_back();
      node.key() = target;
      node.mapped() = TargetTweens{};
      it = activeByTarget_.insert(std::move(node)).position;
    }
  }
  TargetTweens& entry = it->second;
  ++entry.active;
  tweens_.back()->targetTweens = &entry;
  ++active_;
  return TweenHandle(this, id);
}

TweenRecord* TweenManager::Find(uint64_t id) {
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id, [](const TweenRecord* r, uint64_t v) { return r->id < v; });
  return it != tweens_.end() && (*it)->id == id ? *it : nullptr;
}

void TweenManager::Start(TweenRecord& r) {
  r.started = true;
  if (r.start) r.apply = r.start();
  // Releases whatever the starter had captured; it is needed only once.
  r.start = nullptr;
}

// The record stays in tweens_, since a walk may be using its index. This must run just once per
// tween, or both counts would fall too far.
void TweenManager::End(TweenRecord& r) {
  r.active = false;
  --active_;
  auto it = activeByTarget_.find(r.target);
  // The target's last active tween gives its map node back for reuse, so targetTweens must not be
  // used after this.
  if (it != activeByTarget_.end() && --it->second.active <= 0) spareEntries_.push_back(activeByTarget_.extract(it));
  r.targetTweens = nullptr;
  dirty_ = true;
}

void TweenManager::Compact() {
  if (!dirty_ || updating_ > 0) return;
  dirty_ = false;
  CompactRecords(tweens_, records_.spare(), [](const TweenRecord& r) { return r.active; });
}

void TweenManager::Update(float deltaTime) {
  float dt = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f;
  Scratch<TweenCallback> completions;
  ++updating_;
  // Tweens made during the walk (by a setter) wait for the next step.
  const size_t n = tweens_.size();
  AdvanceShadowed(n, dt);
  for (size_t i = 0; i < n; ++i) {
    if (shadowed_[i]) continue;  // its time moved on already
    TweenRecord& r = *tweens_[i];
    if (!r.active || r.paused) continue;
    float step = dt;
    if (!r.started) {
      if (r.waited + step < r.delay - slack) {
        r.waited += step;
        continue;
      }
      step = std::max(0.0f, step - (r.delay - r.waited));  // what is left of the frame after the delay
      r.waited = r.delay;
      Start(r);
    }
    r.elapsed += step;
    bool done = r.elapsed >= r.duration - slack;
    if (done) r.elapsed = r.duration;
    if (r.apply) r.apply(done ? 1.0f : Evaluate(r.ease, r.elapsed / r.duration));
    if (done && r.active) {
      End(r);
      if (r.onComplete) completions->push_back(std::move(r.onComplete));
      r.onComplete = nullptr;
    }
  }
  --updating_;
  Compact();
  // Every tween has been written: callbacks may now start or kill tweens freely.
  for (auto& callback : *completions) callback();
}

void TweenManager::AdvanceShadowed(size_t n, float dt) {
  // Grown by doubling: assign alone reallocates to the exact count, which a homing
  // rocket's tween a frame raises by one every frame.
  if (shadowed_.capacity() < n) shadowed_.reserve(std::max(n, 2 * shadowed_.capacity()));
  shadowed_.assign(n, 0);
  if (!skipShadowed) return;
  ++pass_;
  // From the newest back: what later started tweens of a target will write.
  for (size_t i = n; i-- > 0;) {
    const TweenRecord& r = *tweens_[i];
    if (!r.active || r.paused) continue;
    auto& entry = *static_cast<TargetTweens*>(r.targetTweens);
    if (entry.claimPass != pass_) {
      entry.claimPass = pass_;
      entry.claim = 0;
    }
    uint32_t& claim = entry.claim;
    if (!r.started || r.channels == 0) {  // it reads the target now (or may): earlier writes count
      claim = 0;
      continue;
    }
    if (!r.onComplete && (r.channels & ~claim) == 0) {
      // A later tween overwrites all it would write: time only. Its end calls
      // nothing and leaves its target's entry in place (the later tween holds it),
      // and the writes of the walk that follows read no tween's time or count.
      shadowed_[i] = 1;
      TweenRecord& t = *tweens_[i];
      t.elapsed = std::min(t.duration, t.elapsed + dt);
      if (t.elapsed >= t.duration - slack) End(t);
    }
    claim |= r.channels;
  }
}

// Without `complete`, tweens stop where they are and their callbacks do not run. With it, each one
// jumps to its end value and its callback runs at once, before the next id is handled.
void TweenManager::KillIds(std::span<const uint64_t> ids, bool complete) {
  for (uint64_t id : ids) {
    // Looked up again each time: an earlier callback may have killed it.
    TweenRecord* r = Find(id);
    if (!r || !r->active) continue;
    if (!complete) {
      End(*r);
      continue;
    }
    // The updater exists only after Start, so a tween still in its delay is started just to write
    // its end value.
    if (!r->started) Start(*r);
    if (r->apply) r->apply(1.0f);
    r->elapsed = r->duration;
    End(*r);
    // Held in a local, because the callback may kill other tweens and so cause this record to be
    // compacted away.
    TweenCallback callback = std::move(r->onComplete);
    r->onComplete = nullptr;
    if (callback) callback();
  }
  Compact();
}

// Gives ids and not pointers, so the list stays usable when a callback ends or compacts records.
// The map lookup spares the full walk for a target without tweens.
void TweenManager::IdsOf(const void* target, std::vector<uint64_t>& out) const {
  out.clear();
  if (!activeByTarget_.count(target)) return;
  for (const auto& r : tweens_)
    if (r->active && r->target == target) out.push_back(r->id);
}

int TweenManager::Kill(const void* target, bool complete) {
  Scratch<uint64_t> ids;  // a completion callback may kill again
  IdsOf(target, *ids);
  KillIds(*ids, complete);
  // Counts the tweens found at the start, including those a callback ended before their turn.
  return static_cast<int>(ids->size());
}

// The result counts only tweens that were running; those already paused are left out.
int TweenManager::Pause(const void* target) {
  int count = 0;
  Scratch<uint64_t> ids;
  IdsOf(target, *ids);
  for (uint64_t id : *ids)
    if (TweenRecord* r = Find(id); r && !r->paused) {
      r->paused = true;
      ++count;
    }
  return count;
}

int TweenManager::Play(const void* target) {
  int count = 0;
  Scratch<uint64_t> ids;
  IdsOf(target, *ids);
  for (uint64_t id : *ids)
    if (TweenRecord* r = Find(id); r && r->paused) {
      r->paused = false;
      ++count;
    }
  return count;
}

int TweenManager::CountOf(const void* target) const {
  auto it = activeByTarget_.find(target);
  return it == activeByTarget_.end() ? 0 : it->second.active;
}

int TweenManager::activeCount() const { return active_; }

// Tweens may be aimed at the object or at one of its components, so both are gathered. They end
// without a last write or a callback, so no updater touches the object once it is gone.
void TweenManager::OnObjectDestroyed(GameObject& object) {
  if (activeByTarget_.empty()) return;
  std::vector<const void*> targets{&object};
  for (const auto& c : object.components())
    if (activeByTarget_.count(c.get())) targets.push_back(c.get());
  // Nothing is aimed at this object, so the walk over all tweens is skipped.
  if (targets.size() == 1 && !activeByTarget_.count(&object)) return;
  for (auto& r : tweens_)
    if (r->active && std::find(targets.begin(), targets.end(), r->target) != targets.end()) End(*r);
  Compact();
}

// --- The tweens game code starts -------------------------------------------

namespace {

// A tween belongs to the scene that is current when it is made, and the kill, pause and play
// functions below look only in the scene current at their call.
TweenManager* Manager(const char* what) {
  Scene* scene = Scene::Current();
  if (!scene) {
    Log::Write(LogLevel::Error, std::string(what) + ": no scene, tween not made");
    return nullptr;
  }
  return &scene->System<TweenManager>();
}

// The end value exactly at the end, so a finished tween leaves no rounding behind.
template <class V> V LerpTo(V from, V to, float e) { return e >= 1.0f ? to : from + (to - from) * e; }

TweenHandle Make(const char* what, const void* target, float duration, TweenStarter start, uint32_t channels = 0) {
  // The target is the key by which a tween is killed, counted and ended with its object, so one
  // without it could not be reached.
  if (!target) {
    Log::Write(LogLevel::Warning, std::string(what) + ": no target, tween not made");
    return {};
  }
  TweenManager* m = Manager(what);
  return m ? m->Add(target, duration, std::move(start), channels) : TweenHandle{};
}

// One world or local axis (0, 1, 2) or all of them (-1).
TweenHandle Move(const char* what, Transform* t, Vector3 to, int axis, bool local, float duration) {
  using namespace TweenChannel;
  // Axis 1 shifts the X bit by one to get Y, so the X, Y and Z channel bits must stay adjacent and
  // in that order.
  const uint32_t channels = local ? (axis < 0 ? Local : LocalX << axis) : (axis < 0 ? World : WorldX << axis);
  return Make(what, t, duration, [t, to, axis, local]() -> TweenUpdater {
    Vector3 from = local ? t->localPosition : t->position();
    return [t, from, to, axis, local](float e) {
      // The position is read afresh at each write, so a one-axis tween keeps what others did to
      // the other two axes.
      Vector3 p = local ? t->localPosition : t->position();
      if (axis < 0)
        p = LerpTo(from, to, e);
      else
        p[axis] = LerpTo(from[axis], to[axis], e);
      if (local)
        t->localPosition = p;
      else
        t->SetPosition(p);
    };
  }, channels);
}

// From 350 to 10 degrees the turn is +20, not -340. Local and world rotations share one channel,
// so a later one of either kind can shadow an earlier one.
TweenHandle Rotate(const char* what, Transform* t, Vector3 to, bool local, float duration) {
  return Make(what, t, duration, [t, to, local]() -> TweenUpdater {
    Vector3 from = local ? t->localEulerAngles() : t->eulerAngles();
    // Each angle turns the short way round to its target.
    Vector3 turn(Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z));
    return [t, from, turn, to, local](float e) {
      // The end uses the angles asked for, not from + turn, which would be 370 in place of 10.
      Quaternion q = Quat::Euler(e >= 1.0f ? to : from + turn * e);
      if (local)
        t->localRotation = q;
      else
        t->SetRotation(q);
    };
  }, TweenChannel::Rotation);
}

}  // namespace

TweenHandle DOMove(Transform* t, Vector3 to, float d) { return Move("DOMove", t, to, -1, false, d); }
// The zeros are never applied: for a single axis, Move reads only that component of `to`.
TweenHandle DOMoveX(Transform* t, float to, float d) { return Move("DOMoveX", t, {to, 0, 0}, 0, false, d); }
TweenHandle DOMoveY(Transform* t, float to, float d) { return Move("DOMoveY", t, {0, to, 0}, 1, false, d); }
TweenHandle DOMoveZ(Transform* t, float to, float d) { return Move("DOMoveZ", t, {0, 0, to}, 2, false, d); }
TweenHandle DOLocalMove(Transform* t, Vector3 to, float d) { return Move("DOLocalMove", t, to, -1, true, d); }
TweenHandle DOLocalMoveX(Transform* t, float to, float d) { return Move("DOLocalMoveX", t, {to, 0, 0}, 0, true, d); }
TweenHandle DOLocalMoveY(Transform* t, float to, float d) { return Move("DOLocalMoveY", t, {0, to, 0}, 1, true, d); }
TweenHandle DOLocalMoveZ(Transform* t, float to, float d) { return Move("DOLocalMoveZ", t, {0, 0, to}, 2, true, d); }

TweenHandle DOJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration) {
  // With 0 jumps the height term would stay 0 and the path would be a flat line.
  if (numJumps < 1) {
    Log::Write(LogLevel::Warning, "DOJump: " + std::to_string(numJumps) + " jumps asked, making one");
    numJumps = 1;
  }
  return Make("DOJump", t, duration, [t, to, jumpPower, numJumps]() -> TweenUpdater {
    Vector3 from = t->position();
    return [t, from, to, jumpPower, numJumps](float e) {
      if (e >= 1.0f) {
        t->SetPosition(to);
        return;
      }
      // Each jump is a parabola over its share of the progress, peaking halfway.
      float k = e * static_cast<float>(numJumps);
      // With two jumps, e = 0.25 gives k = 0.5 and p = 0.5, the top of the first jump; e = 0.5
      // gives k = 1 and p = 0, back on the line.
      float p = k - std::floor(k);
      Vector3 pos = from + (to - from) * e;
      // p * (1 - p) peaks at 0.25, so the factor 4 makes the top exactly jumpPower above the
      // straight path.
      pos.y += jumpPower * 4.0f * p * (1.0f - p);
      t->SetPosition(pos);
    };
  }, TweenChannel::World);
}

TweenHandle DORotate(Transform* t, Vector3 eulerDegrees, float d) { return Rotate("DORotate", t, eulerDegrees, false, d); }
TweenHandle DOLocalRotate(Transform* t, Vector3 eulerDegrees, float d) {
  return Rotate("DOLocalRotate", t, eulerDegrees, true, d);
}

TweenHandle DOScale(Transform* t, Vector3 to, float duration) {
  return Make("DOScale", t, duration, [t, to]() -> TweenUpdater {
    Vector3 from = t->localScale;
    return [t, from, to](float e) { t->localScale = LerpTo(from, to, e); };
  }, TweenChannel::Scale);
}
TweenHandle DOScale(Transform* t, float to, float duration) { return DOScale(t, Vector3(to), duration); }

namespace {
template <class V>
TweenHandle To(const void* target, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
  // Calling an empty std::function throws, and that would happen later, in the middle of an
  // update.
  if (!get || !set) {
    Log::Write(LogLevel::Warning, "DOTo: missing getter or setter, tween not made");
    return {};
  }
  // No channels are passed, as what the setter writes is unknown, so these tweens are never
  // skipped. The getter runs once, at the start.
  return Make("DOTo", target, duration, [get = std::move(get), set = std::move(set), to]() -> TweenUpdater {
    V from = get();
    return [set, from, to](float e) { set(LerpTo(from, to, e)); };
  });
}
}  // namespace

TweenHandle DOTo(const void* target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return To<float>(target, std::move(get), std::move(set), to, d);
}
TweenHandle DOTo(const void* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                 float d) {
  return To<Vector2>(target, std::move(get), std::move(set), to, d);
}
TweenHandle DOTo(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                 float d) {
  return To<Vector3>(target, std::move(get), std::move(set), to, d);
}

// With `complete`, the callbacks have run by the time this returns. Without a current scene it
// logs an error and returns 0.
int DOKill(const void* target, bool complete) {
  TweenManager* m = Manager("DOKill");
  return m ? m->Kill(target, complete) : 0;
}
int DOPause(const void* target) {
  TweenManager* m = Manager("DOPause");
  return m ? m->Pause(target) : 0;
}
int DOPlay(const void* target) {
  TweenManager* m = Manager("DOPlay");
  return m ? m->Play(target) : 0;
}

}  // namespace fl
