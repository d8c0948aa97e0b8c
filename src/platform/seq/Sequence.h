// Timed sequences as C++20 coroutines, and delayed calls.
//
//   Routine Blink(Light* l) { l->on = true; co_await Wait(0.5f); l->on = false; }
//   behaviour->StartCoroutine(Blink(light));
//
// A sequence runs its first step at once, inside StartCoroutine, and belongs to
// the behaviour it was started on. It stops (its frame, and every local in it, is
// destroyed) when stopped by handle, when its owner's sequences are stopped, when
// the owner's object leaves the active hierarchy, or when the owner is freed.
// Due sequences resume in the frame's sequence step, in the order they were started.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/InlineFunction.h"
#include "platform/core/Recycle.h"

namespace fl {

class Behaviour;
struct SequenceRecord;

class Routine {
 public:
  struct promise_type {
    SequenceRecord* record = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames are kept by size when a sequence ends and given to the next one of
    // that size, so starting a sequence allocates nothing once warm.
    static void* operator new(size_t size);
    static void operator delete(void* frame, size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  Handle Release() { Handle h = handle_; handle_ = nullptr; return h; }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// What a sequence waits for.
struct SequenceWake {
  enum Kind { None, Seconds, Frame, Until } kind = None;
  double at = 0;                    // Seconds: scheduler clock at which it is due
  long frame = 0;                   // Frame: frame number at which it is due
  std::function<bool()> until;      // Until: checked once per sequence step
};

class SequenceScheduler;

struct SequenceRecord {
  uint64_t id = 0;
  SequenceScheduler* scheduler = nullptr;
  Behaviour* owner = nullptr;
  Routine::Handle handle;
  SequenceWake wake;
  bool running = false;
  bool stopRequested = false;
  bool alive = true;
};

struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// co_await Wait(seconds): resumes in the first sequence step at least `seconds`
// of game time later (and never in the same frame).
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame's sequence step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil(predicate): resumes in the first sequence step where it holds.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

class SequenceScheduler {
 public:
  ~SequenceScheduler();
  SequenceHandle Start(Behaviour* owner, Routine routine);
  void Stop(SequenceHandle handle);
  void StopAll(Behaviour* owner);
  // Resumes every sequence that is due at this clock and frame.
  void Step(double clock, long frame);
  void Clear();
  bool IsRunning(SequenceHandle handle) const;
  int CountOf(const Behaviour* owner) const;
  int count() const;
  // The loop sets the clock at the start of each frame, so waits started during
  // the frame count from that frame's time.
  void SetClock(double clock, long frame) { clock_ = clock; frame_ = frame; }
  double clock() const { return clock_; }
  long frame() const { return frame_; }

 private:
  void Resume(SequenceRecord& r);
  void Finish(SequenceRecord& r);
  void Compact();
  RecordRuns<SequenceRecord> made_;        // where records live
  std::vector<SequenceRecord*> records_;  // in order of starting
  uint64_t nextId_ = 1;
  double clock_ = 0;
  long frame_ = 0;
  int stepping_ = 0;
};

// What a delayed call runs, held in place (no allocation to make one).
using DelayedCall = InlineFunction<void(), 64>;

// Named delayed calls per owner.
class DelayedCalls {
 public:
  void Add(Behaviour* owner, const std::string& name, double due, double interval, DelayedCall call);
  void Cancel(Behaviour* owner, const std::string& name);
  void CancelAll(Behaviour* owner);
  bool IsPending(const Behaviour* owner, const std::string& name) const;
  void Run(double clock);
  void Clear() { calls_.clear(); }
  int count() const;

 private:
  struct Call {
    Behaviour* owner;
    std::string name;
    double due;
    double interval;  // > 0 repeats
    DelayedCall call;
    bool alive = true;
    uint64_t order;
  };
  std::vector<Call> calls_;
  uint64_t nextOrder_ = 0;
};

}  // namespace fl
