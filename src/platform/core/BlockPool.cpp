// BlockPool: one free list per 64-byte size class, linked through the blocks' own first bytes.
#include "platform/core/BlockPool.h"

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
struct FreeBlock {
  FreeBlock* next;
};
thread_local FreeBlock* freeBlocks[classes] = {};

size_t ClassOf(size_t size) { return (size + grain - 1) / grain; }
}  // namespace

void* Take(size_t size) {
  const size_t c = ClassOf(size);
  if (!keepBlocks || c >= classes) return ::operator new(size);
  if (FreeBlock* b = freeBlocks[c]) {
    freeBlocks[c] = b->next;
    return b;
  }
  return ::operator new(c * grain);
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
