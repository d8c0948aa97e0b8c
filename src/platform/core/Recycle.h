// Records kept in order of making (tweens, sequences), with the ended ones put
// aside to be made again: making one allocates nothing once enough have ended.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace fl {

// A fresh record: a spare one reset, or a new one when none is spare.
template <class T> std::unique_ptr<T> MakeRecord(std::vector<std::unique_ptr<T>>& spare) {
  if (spare.empty()) return std::make_unique<T>();
  std::unique_ptr<T> r = std::move(spare.back());
  spare.pop_back();
  return r;
}

// Closes `records` up over the ones `keep` turns down, keeping the order of the
// rest; those go to `spare`, reset (what they held, captures included, let go).
template <class T, class Keep>
void CompactRecords(std::vector<std::unique_ptr<T>>& records, std::vector<std::unique_ptr<T>>& spare, Keep keep) {
  size_t kept = 0;
  for (size_t i = 0; i < records.size(); ++i)
    if (keep(*records[i])) std::swap(records[kept++], records[i]);
  for (size_t i = kept; i < records.size(); ++i) {
    *records[i] = T{};
    spare.push_back(std::move(records[i]));
  }
  records.resize(kept);
}

}  // namespace fl
