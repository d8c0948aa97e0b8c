// Heap blocks kept by size when given back, and handed out again for the next
// request of that size: what is made and ended many times a frame (sequence
// frames, the physics library's proxies and shapes) stops allocating once the
// pool holds as many of each size as are alive at once. Blocks are never handed
// back to the heap. Under the address sanitizer every block comes from the heap
// and goes back to it, so a use after the end is still caught.
#pragma once

#include <cstddef>

namespace fl::BlockPool {

// A block of at least `size` bytes, aligned for any type.
void* Take(size_t size);
// Gives back a block of Take(size), with the same size.
void Give(void* block, size_t size) noexcept;
// Whether given-back blocks are kept (false under the address sanitizer).
bool KeepsBlocks();

}  // namespace fl::BlockPool
