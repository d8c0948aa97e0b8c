// BlockPool: one free list per 64-byte size class, linked through the blocks' own first bytes.
// A class with none free is given a run of new blocks from one heap allocation, a
// quarter as many as it has made so far (at most 64 KiB at once): a class that keeps
// growing allocates rarely, and at most a quarter of its blocks wait unused.
#include "platform/core/BlockPool.h"

#include <algorithm>
#include <new>

namespace fl::BlockPool {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool keepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool keepBlocks = false;
#else
constexpr bool keepBlocks = true;
#endif
#else
constexpr bool keepBlocks = true;
#endif
constexpr size_t grain = 64;    // bytes between size classes
constexpr size_t classes = 65;  // blocks up to 4 KiB are kept; larger ones come from the heap each time
constexpr size_t runBytes = 64 * 1024;  // the most one run of new blocks takes from the heap
struct FreeBlock {
  FreeBlock* next;
};
thread_local FreeBlock* freeBlocks[classes] = {};
thread_local size_t blocksMade[classes] = {};

// Blocks of class `c` from one allocation: the first is handed out, the rest go free.
void* NewRun(size_t c) {
  const size_t bytes = c * grain;
  const size_t count = std::clamp<size_t>(blocksMade[c] / 4, 1, std::max<size_t>(1, runBytes / bytes));
  auto* run = static_cast<unsigned char*>(::operator new(count * bytes));
  blocksMade[c] += count;
  for (size_t i = count; i-- > 1;) {
    auto* b = reinterpret_cast<FreeBlock*>(run + i * bytes);
    b->next = freeBlocks[c];
    freeBlocks[c] = b;
  }
  return run;
}

size_t ClassOf(size_t size) { return (size + grain - 1) / grain; }
}  // namespace

void* Take(size_t size) {
  const size_t c = ClassOf(size);
  if (!keepBlocks || c >= classes) return ::operator new(size);
  if (FreeBlock* b = freeBlocks[c]) {
    freeBlocks[c] = b->next;
    return b;
  }
  return NewRun(c);
}

void Give(void* block, size_t size) noexcept {
  if (!block) return;
  const size_t c = ClassOf(size);
  if (!keepBlocks || c >= classes) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = freeBlocks[c];
  freeBlocks[c] = b;
}

bool KeepsBlocks() { return keepBlocks; }

}  // namespace fl::BlockPool
