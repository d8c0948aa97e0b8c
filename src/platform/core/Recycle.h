// Records kept in order of making (tweens, sequences), with the ended ones put
// aside to be made again: making one allocates nothing once enough have ended.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace fl {

// Where an owner's records live: made in runs, each run one allocation, kept for
// the owner's life. A run holds as many as were made before (`First` at first, at
// most `Most` at once), so a scene that keeps hundreds alive (an object starting a
// tween every frame) makes few runs, and at most a run's worth wait unused.
template <class T, size_t First = 64, size_t Most = 512> class RecordRuns {
 public:
  // A spare record, or the first of a new run.
  T* Make() {
    if (spare_.empty()) {
      const size_t count = std::clamp(made_, First, Most);
      runs_.push_back(std::make_unique<T[]>(count));
      made_ += count;
      for (size_t i = count; i-- > 0;) spare_.push_back(&runs_.back()[i]);
    }
    T* r = spare_.back();
    spare_.pop_back();
    return r;
  }
  // Ended records, reset, waiting to be made again.
  std::vector<T*>& spare() { return spare_; }

 private:
  std::vector<std::unique_ptr<T[]>> runs_;
  std::vector<T*> spare_;
  size_t made_ = 0;
};

// Closes `records` up over the ones `keep` turns down, keeping the order of the
// rest; those go to `spare`, reset (what they held, captures included, let go).
template <class T, class Keep> void CompactRecords(std::vector<T*>& records, std::vector<T*>& spare, Keep keep) {
  size_t kept = 0;
  for (size_t i = 0; i < records.size(); ++i)
    if (keep(*records[i])) std::swap(records[kept++], records[i]);
  for (size_t i = kept; i < records.size(); ++i) {
    *records[i] = T{};
    spare.push_back(records[i]);
  }
  records.resize(kept);
}

}  // namespace fl
