// The sequence scheduler and delayed calls.
#include "platform/seq/Sequence.h"

#include <algorithm>

#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"
#include "platform/core/Scratch.h"

namespace fl {

// Called from inside the coroutine's own catch handler, so the bare rethrow recovers the
// exception's type for the log. Once this returns, the coroutine goes on to its final suspend, so
// Resume sees done() and finishes the record like a normal end.
void Routine::promise_type::unhandled_exception() {
  // No exception crosses a component: the sequence ends and the log says why.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Write(LogLevel::Error, std::string("sequence ended by an exception: ") + e.what());
  } catch (...) {
    Log::Write(LogLevel::Error, "sequence ended by an exception");
  }
}

void* Routine::promise_type::operator new(size_t size) { return BlockPool::Take(size); }

void Routine::promise_type::operator delete(void* frame, size_t size) noexcept { BlockPool::Give(frame, size); }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The frame held so far is destroyed with its locals before the new one is taken; without the
    // self-check above, that would free the frame being kept.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

static SequenceRecord* RecordOf(Routine::Handle h) { return h.promise().record; }

void Wait::await_suspend(Routine::Handle h) const {
  SequenceRecord* r = RecordOf(h);
  if (!r) return;
  r->wake.kind = SequenceWake::Seconds;
  // A negative wait counts as zero. With the clock at 10.0 in frame 100, Wait(0.5) is due at 10.5
  // and from frame 101 on; the frame bound makes even Wait(0) skip the current frame.
  r->wake.at = r->scheduler->clock() + std::max(0.0f, seconds);
  r->wake.frame = r->scheduler->frame() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  SequenceRecord* r = RecordOf(h);
  if (!r) return;
  r->wake.kind = SequenceWake::Frame;
  r->wake.frame = r->scheduler->frame() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  SequenceRecord* r = RecordOf(h);
  if (!r) return;
  r->wake.kind = SequenceWake::Until;
  r->wake.until = predicate;
  r->wake.frame = r->scheduler->frame() + 1;
}

SequenceScheduler::~SequenceScheduler() { Clear(); }

SequenceHandle SequenceScheduler::Start(Behaviour* owner, Routine routine) {
  if (!routine.valid()) return {};
  SequenceRecord* rec = made_.Make();
  rec->id = nextId_++;
  rec->scheduler = this;
  rec->owner = owner;
  // Ownership of the frame passes to the record here, so the parameter's destructor has nothing
  // left to destroy.
  rec->handle = routine.Release();
  rec->handle.promise().record = rec;
  SequenceRecord& r = *rec;
  records_.push_back(rec);
  // Copied before the first step: a sequence that ends in that step can be compacted away inside
  // Resume, and r may then no longer be its record.
  uint64_t id = r.id;
  Resume(r);  // the first step runs now, inside the start call
  return SequenceHandle{id};
}

void SequenceScheduler::Resume(SequenceRecord& r) {
  // Cleared first, so that the co_await reached during this step sets the next wake. A kind left
  // at None is not due in Step.
  r.wake = {};
  r.running = true;
  r.handle.resume();
  r.running = false;
  if (r.handle.done() || r.stopRequested) Finish(r);
}

// Ends a sequence and destroys its frame. A running frame can't be destroyed under itself, so that
// case only sets stopRequested and stays alive, which keeps Compact from dropping the record;
// Resume calls again once the frame has suspended.
void SequenceScheduler::Finish(SequenceRecord& r) {
  if (!r.alive) return;
  r.alive = false;
  if (r.running) {  // stopped from inside itself: destroyed once it suspends
    r.stopRequested = true;
    r.alive = true;
    return;
  }
  auto h = r.handle;
  // Detached before destroy, because the destructors of the frame's locals may call back into the
  // scheduler; with alive already false, a second Finish returns at once.
  r.handle = nullptr;
  if (h) h.destroy();
  if (stepping_ == 0) Compact();
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  for (auto& r : records_)
    if (r->id == handle.id && r->alive) {
      Finish(*r);
      return;
    }
}

void SequenceScheduler::StopAll(Behaviour* owner) {
  ++stepping_;  // Finish must not compact while we walk
  // Walked by index with the size read anew, since a destroyed local may start a sequence and grow
  // records_.
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i]->owner == owner && records_[i]->alive) Finish(*records_[i]);
  --stepping_;
  if (stepping_ == 0) Compact();
}

void SequenceScheduler::Step(double clock, long frame) {
  clock_ = clock;
  frame_ = frame;
  ++stepping_;
  // Sequences started during this step have run their first step already: walk
  // only those that existed when the step began.
  size_t n = records_.size();
  for (size_t i = 0; i < n; ++i) {
    SequenceRecord& r = *records_[i];
    if (!r.alive || r.running) continue;
    bool due = false;
    switch (r.wake.kind) {
      case SequenceWake::None: due = false; break;
      // The small tolerance absorbs rounding: a wait due at 10.5 resumes at clock 10.4999995.
      case SequenceWake::Seconds: due = frame >= r.wake.frame && clock + 1e-6 >= r.wake.at; break;
      case SequenceWake::Frame: due = frame >= r.wake.frame; break;
      case SequenceWake::Until: due = frame >= r.wake.frame && r.wake.until && r.wake.until(); break;
    }
    // Checked again because the predicate may itself have stopped this sequence.
    if (due && r.alive) Resume(r);
  }
  --stepping_;
  Compact();
}

void SequenceScheduler::Compact() {
  CompactRecords(records_, made_.spare(), [](const SequenceRecord& r) { return r.alive; });
}

void SequenceScheduler::Clear() {
  ++stepping_;
  for (auto& r : records_)
    if (r->alive && !r->running) Finish(*r);
  --stepping_;
  Compact();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  for (const auto& r : records_)
    if (r->id == handle.id) return r->alive && !r->stopRequested;
  return false;
}

int SequenceScheduler::CountOf(const Behaviour* owner) const {
  int n = 0;
  for (const auto& r : records_)
    if (r->owner == owner && r->alive && !r->stopRequested) ++n;
  return n;
}

int SequenceScheduler::count() const {
  int n = 0;
  for (const auto& r : records_)
    if (r->alive && !r->stopRequested) ++n;
  return n;
}

void DelayedCalls::Add(Behaviour* owner, const std::string& name, double due, double interval, DelayedCall call) {
  calls_.push_back({owner, name, due, interval, std::move(call), true, nextOrder_++});
}

void DelayedCalls::Cancel(Behaviour* owner, const std::string& name) {
  // Only marked, not erased, as a call may cancel others while Run is working through the list;
  // Run removes the dead entries at its end.
  for (auto& c : calls_)
    if (c.owner == owner && c.name == name) c.alive = false;
}

void DelayedCalls::CancelAll(Behaviour* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.alive = false;
}

bool DelayedCalls::IsPending(const Behaviour* owner, const std::string& name) const {
  for (const auto& c : calls_)
    if (c.alive && c.owner == owner && c.name == name) return true;
  return false;
}

void DelayedCalls::Run(double clock) {
  // Collect what is due first: a call may add or cancel calls.
  Scratch<uint64_t> due;
  // Orders are collected rather than positions, which shift when a call adds another. Calls due
  // together run in the order they were added, not by due time.
  for (const auto& c : calls_)
    if (c.alive && clock + 1e-6 >= c.due) due->push_back(c.order);
  auto find = [&](uint64_t order) {
    return std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
  };
  for (uint64_t order : *due) {
    auto it = find(order);
    if (it == calls_.end() || !it->alive) continue;
    // The call is taken out while it runs (it may add calls, which moves the list)
    // and a repeating one is put back unless it was cancelled meanwhile.
    DelayedCall fn = std::move(it->call);
    const bool repeats = it->interval > 0;
    // The next time counts from the last due time, not from the clock, so late frames cause no
    // drift. Due at 1.0 with interval 0.5 and clock 2.2, it runs once, moves to 1.5 and runs again
    // in the next Run. A one-shot is dead before it runs, so it can add itself again under the
    // same name.
    if (repeats)
      it->due += it->interval;
    else
      it->alive = false;
    if (fn) fn();
    if (repeats)
      if (auto again = find(order); again != calls_.end() && again->alive) again->call = std::move(fn);
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.alive; }),
               calls_.end());
}

int DelayedCalls::count() const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.alive; }));
}

}  // namespace fl
