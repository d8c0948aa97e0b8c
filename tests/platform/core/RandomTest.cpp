// The seedable generator and its draws.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using namespace fl;

TEST(RandomDraws, IntegerRangeNeverReachesTheExcludedEnd) {
  // The fixed seed makes the draws the same on every run. With 20000 draws over five values, each
  // is expected about 4000 times.
  XorShift128 g(7);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    int v = g.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);  // every value of [-2, 3) comes up
  // An empty range gives back its bound.
  EXPECT_EQ(g.Range(4, 4), 4);
  for (int i = 0; i < 1000; ++i) {  // reversed bounds: (b, a]
    int v = g.Range(5, 2);
    ASSERT_GT(v, 2);
    ASSERT_LE(v, 5);
  }
}

TEST(RandomDraws, FloatRangeIncludesBothEnds) {
  // Each extreme starts at the opposite end of [0, 1], so the draws themselves have to pull it
  // across.
  XorShift128 g(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = g.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1e-3f);
  EXPECT_GT(hi, 1 - 1e-3f);
  for (int i = 0; i < 1000; ++i) {
    float v = g.Range(40.0f, 80.0f);
    ASSERT_GE(v, 40.0f);
    ASSERT_LE(v, 80.0f);
  }
}

TEST(RandomDraws, SeedReproducesTheSequence) {
  XorShift128 a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.Next();
    ASSERT_EQ(x, b.Next());
    // Two seeds may agree on a single draw, so one difference anywhere in the hundred is enough.
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
  // The static generator keeps its state between calls, so seeding it again must rewind it to the
  // same first draw.
  Random::InitState(9);
  int first = Random::Range(0, 1000000);
  Random::InitState(9);
  EXPECT_EQ(Random::Range(0, 1000000), first);
  // A xorshift state of all zeros would yield zero forever, and two draws in a row would then be
  // equal.
  XorShift128 zero(0);  // a zero seed still moves
  EXPECT_NE(zero.Next(), zero.Next());
}

TEST(RandomDraws, InsideUnitShapesStayInside) {
  XorShift128 g(5);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_LE(glm::length(g.InsideUnitCircle()), 1.0f + 1e-5f);
    ASSERT_LE(glm::length(g.InsideUnitSphere()), 1.0f + 1e-5f);
  }
}
