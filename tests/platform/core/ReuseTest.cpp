// The engine's allocation-free building blocks: callables held in place and
// scratch lists handed back with their capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/InlineFunction.h"
#include "platform/core/Scratch.h"

using namespace fl;

namespace {
// Counts how many of its copies are alive, so a leak or a double destroy shows.
struct Tally {
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};
struct Counted {
  std::shared_ptr<int> alive;
  explicit Counted(std::shared_ptr<int> a) : alive(std::move(a)) { ++*alive; }
  Counted(const Counted& o) : alive(o.alive) { ++*alive; }
  Counted(Counted&& o) noexcept : alive(o.alive) { ++*alive; }
  ~Counted() { --*alive; }
};
}  // namespace

TEST(InlineFunction, CallsWhatItHoldsAndMovesItOut) {
  int calls = 0;
  InlineFunction<int(int)> f = [&calls](int x) { return x + ++calls; };
  ASSERT_TRUE(f);
  EXPECT_EQ(f(10), 11);
  InlineFunction<int(int)> g = std::move(f);
  EXPECT_FALSE(f);
  EXPECT_EQ(g(10), 12);
  g = nullptr;
  EXPECT_FALSE(g);
}

TEST(InlineFunction, DestroysItsCapturesExactlyOnce) {
  Tally tally;
  {
    InlineFunction<void()> f = [c = Counted(tally.alive)] {};
    EXPECT_EQ(*tally.alive, 1);
    InlineFunction<void()> g = std::move(f);
    EXPECT_EQ(*tally.alive, 1);  // the moved-from one let its copy go
    f = std::move(g);
    EXPECT_EQ(*tally.alive, 1);
    f = [] {};                   // assigning over it lets the old captures go
    EXPECT_EQ(*tally.alive, 0);
    f = [c = Counted(tally.alive)] {};
  }
  EXPECT_EQ(*tally.alive, 0);
}

TEST(InlineFunction, AnEmptyStdFunctionStaysEmpty) {
  std::function<void()> none;
  InlineFunction<void()> f = none;
  EXPECT_FALSE(f);
  std::function<int()> one = [] { return 1; };
  InlineFunction<int()> g = one;
  ASSERT_TRUE(g);
  EXPECT_EQ(g(), 1);
}

TEST(Scratch, NestedBorrowsGetTheirOwnListsAndCapacityComesBack) {
  const int* firstData = nullptr;
  {
    Scratch<int> outer;
    outer->assign(100, 1);
    firstData = outer->data();
    {
      Scratch<int> inner;  // borrowed while the outer one is in use
      EXPECT_TRUE(inner->empty());
      inner->push_back(2);
      EXPECT_NE(inner->data(), outer->data());
    }
    EXPECT_EQ(outer->size(), 100u);
  }
  // The last list handed back (the outer one) is the next lent: empty, its room kept.
  Scratch<int> again;
  EXPECT_TRUE(again->empty());
  EXPECT_GE(again->capacity(), 100u);
  EXPECT_EQ(again->data(), firstData);
}

TEST(BlockPool, AGivenBackBlockIsTakenAgainForItsSizeClassOnly) {
  if (!BlockPool::KeepsBlocks()) GTEST_SKIP() << "the address sanitizer's build takes every block from the heap";
  void* a = BlockPool::Take(100);
  BlockPool::Give(a, 100);
  void* b = BlockPool::Take(120);  // the same 64-byte class
  EXPECT_EQ(b, a);
  void* c = BlockPool::Take(100);  // that one is out again: a fresh block
  EXPECT_NE(c, b);
  BlockPool::Give(c, 100);
  void* d = BlockPool::Take(300);  // another class does not get it
  EXPECT_NE(d, c);
  BlockPool::Give(b, 120);
  BlockPool::Give(d, 300);
}

// Blocks of one class come in runs carved from one allocation: every block handed
// out must be its own, aligned, and as large as asked, however many are out at once.
TEST(BlockPool, BlocksTakenInRunsAreDistinctAlignedAndWhole) {
  constexpr size_t size = 200;  // a 256-byte class
  std::vector<unsigned char*> blocks;
  for (int i = 0; i < 3000; ++i) {
    auto* b = static_cast<unsigned char*>(BlockPool::Take(size));
    ASSERT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u);
    std::memset(b, i & 0xff, size);
    blocks.push_back(b);
  }
  std::vector<unsigned char*> sorted = blocks;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 1; i < sorted.size(); ++i) ASSERT_GE(sorted[i] - sorted[i - 1], static_cast<ptrdiff_t>(size));
  for (size_t i = 0; i < blocks.size(); ++i)  // no block overwrote another
    ASSERT_EQ(blocks[i][size - 1], static_cast<unsigned char>(i & 0xff)) << "block " << i;
  for (unsigned char* b : blocks) BlockPool::Give(b, size);
}
