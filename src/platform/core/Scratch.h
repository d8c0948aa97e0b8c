// Scratch lists: a vector borrowed for the length of a scope and handed back, its
// capacity kept, when the scope ends. Per-frame work that needs a temporary list
// (re-entrantly, or once per level of a recursion) stops allocating once the
// borrowed lists have grown to their working size.
#pragma once

#include <utility>
#include <vector>

namespace fl {

template <class T> class Scratch {
 public:
  Scratch() {
    std::vector<std::vector<T>>& spare = Spare();
    if (!spare.empty()) {
      list_ = std::move(spare.back());
      spare.pop_back();
    }
  }
  ~Scratch() {
    list_.clear();
    Spare().push_back(std::move(list_));
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::vector<T>& operator*() { return list_; }
  std::vector<T>* operator->() { return &list_; }

 private:
  // Lists handed back, the last one first out again.
  static std::vector<std::vector<T>>& Spare() {
    thread_local std::vector<std::vector<T>> spare;
    return spare;
  }
  std::vector<T> list_;
};

}  // namespace fl
