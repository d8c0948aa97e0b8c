// Tweens: values of a target (a transform, a rect transform, anything with an
// address) moved over time with an easing. Every tween belongs to a target; kill,
// pause and play act on every tween of a target. A tween captures its start value
// when it starts (its first update after any delay). Several tweens on one target
// update in the order they were made, so the last one written wins. The default
// easing is out-quad. Tweens of an object's transform die with the object; they
// are not stopped when the object is switched off.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/InlineFunction.h"
#include "platform/core/Math.h"
#include "platform/core/Recycle.h"
#include "platform/scene/Scene.h"

namespace fl {

// Flash blinks: the value swings between start and end and back, three times in
// all, landing on the end value with the third swing (|sin(2.5 pi t)|).
// OutFlash blinks the same way on out-quad time, fast first and slowing down.
// What a transform tween writes, as bits for TweenManager::Add. World and local
// rotation both set the whole local rotation, so they share one channel.
namespace TweenChannel {
constexpr uint32_t WorldX = 1, WorldY = 2, WorldZ = 4, World = 7;
constexpr uint32_t LocalX = 8, LocalY = 16, LocalZ = 32, Local = 56;
constexpr uint32_t Rotation = 64, Scale = 128;
}  // namespace TweenChannel

enum class Ease { Linear, OutQuad, OutSine, InQuad, InOutQuad, OutCubic, Flash, OutFlash };

// Eased progress for t in [0, 1] (clamped): 0 at 0 and 1 at 1 for every easing.
float Evaluate(Ease ease, float t);

struct TweenRecord;

// A tween's callables are held in place, so making a tween allocates nothing once
// the manager has records to spare: room for two std::function and a vector.
constexpr size_t tweenCallableBytes = 80;
using TweenUpdater = InlineFunction<void(float), tweenCallableBytes>;   // writes the value at an eased progress
using TweenStarter = InlineFunction<TweenUpdater(), tweenCallableBytes>;  // reads the start value
using TweenCallback = InlineFunction<void(), tweenCallableBytes>;

// A weak handle to one tween; every call is safe after the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& OnComplete(TweenCallback callback);
  void Pause();
  void Play();
  void Kill(bool complete = false);
  bool IsActive() const;   // not yet completed or killed
  bool IsPlaying() const;  // active and not paused
  float duration() const;
  float elapsed() const;   // seconds since the start, delay excluded

 private:
  friend class TweenManager;
  TweenHandle(class TweenManager* m, uint64_t id) : manager_(m), id_(id) {}
  TweenRecord* Find() const;
  class TweenManager* manager_ = nullptr;
  uint64_t id_ = 0;
};

class TweenManager : public SceneSystem {
 public:
  explicit TweenManager(Scene& scene);
  ~TweenManager() override;

  // A generic tween of `target`: `start` is called once when the tween starts and
  // returns an updater that is called with the eased progress on every update
  // (exactly 1 on the last). A tween made by a completion callback starts in the
  // next tween step; one made earlier in the frame starts in this frame's step.
  // `channels` says which of the target's values the updater writes (TweenChannel
  // bits; 0 = unknown): it lets an update skip the writes a later tween overwrites.
  TweenHandle Add(const void* target, float duration, TweenStarter start, uint32_t channels = 0);

  // Homing (a fresh tween toward a moving point every frame, the old ones left to
  // run) piles up tweens on one value, of which only the newest write shows. An
  // update therefore skips the write of a started tween without a callback when a
  // later started tween of the same target writes all the same channels, and no
  // tween starting in between reads the value first. Off, every tween writes; the
  // results are the same (a test compares both).
  bool skipShadowed = true;

  // Advances every tween by `deltaTime` seconds (frame step 5), in creation order;
  // completion callbacks run after every tween has been written.
  void Update(float deltaTime);
  // Each returns how many tweens of `target` it acted on. Kill with `complete`
  // writes the end values and runs the completion callbacks.
  int Kill(const void* target, bool complete = false);
  int Pause(const void* target);
  int Play(const void* target);
  int CountOf(const void* target) const;  // active tweens of a target
  int activeCount() const;
  // Kills, without completing, the tweens of the object's transform and components.
  void OnObjectDestroyed(GameObject& object) override;

 private:
  friend class TweenHandle;
  TweenRecord* Find(uint64_t id);
  void Start(TweenRecord& r);
  void End(TweenRecord& r);  // no longer active: leaves the target count
  void KillIds(std::span<const uint64_t> ids, bool complete);
  void IdsOf(const void* target, std::vector<uint64_t>& out) const;
  void Compact();
  // Marks the first `n` tweens that a later one overwrites, and moves their time on
  // by `dt` (ending those that reach their end).
  void AdvanceShadowed(size_t n, float dt);
  // Where records live: an object that starts a tween every frame (a homing
  // rocket) keeps hundreds alive, and a new one must not cost an allocation each.
  RecordRuns<TweenRecord> records_;
  std::vector<TweenRecord*> tweens_;  // creation order (ids ascending)
  std::vector<uint8_t> shadowed_;     // per tween, for the update under way
  // Per target with active tweens: how many, and the channels later tweens write in
  // the update under way (valid when claimPass is this update's pass). Records keep
  // a pointer to their target's entry (entries stay put in the map), so an update
  // looks nothing up.
  struct TargetTweens {
    int active = 0;
    uint32_t claim = 0;
    uint64_t claimPass = 0;
  };
  std::unordered_map<const void*, TargetTweens> activeByTarget_;
  // Entries whose target's tweens all ended, taken out whole to hold another target.
  std::vector<std::unordered_map<const void*, TargetTweens>::node_type> spareEntries_;
  uint64_t pass_ = 0;
  int active_ = 0;
  int updating_ = 0;    // > 0 while Update walks tweens_: records are only marked dead
  bool dirty_ = false;  // dead records wait for Compact
};

// The tweens game code starts, on the current scene's tween manager.
TweenHandle DOMove(Transform* t, Vector3 to, float duration);
TweenHandle DOMoveX(Transform* t, float to, float duration);
TweenHandle DOMoveY(Transform* t, float to, float duration);
TweenHandle DOMoveZ(Transform* t, float to, float duration);
TweenHandle DOLocalMove(Transform* t, Vector3 to, float duration);
TweenHandle DOLocalMoveX(Transform* t, float to, float duration);
TweenHandle DOLocalMoveY(Transform* t, float to, float duration);
TweenHandle DOLocalMoveZ(Transform* t, float to, float duration);
// Moves to `to` while rising and falling `numJumps` times by `jumpPower` on y.
TweenHandle DOJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration);
TweenHandle DORotate(Transform* t, Vector3 eulerDegrees, float duration);
TweenHandle DOLocalRotate(Transform* t, Vector3 eulerDegrees, float duration);
TweenHandle DOScale(Transform* t, Vector3 to, float duration);
TweenHandle DOScale(Transform* t, float to, float duration);
// A float, 2- or 3-vector reached through a getter and a setter, owned by `target`.
TweenHandle DOTo(const void* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
TweenHandle DOTo(const void* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration);
TweenHandle DOTo(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration);
int DOKill(const void* target, bool complete = false);
int DOPause(const void* target);
int DOPlay(const void* target);

}  // namespace fl
