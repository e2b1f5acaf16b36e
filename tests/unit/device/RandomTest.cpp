/*
 * Checks the seeded random source: repeatable sequences, integer ranges without their maximum, and
 * float ranges that include both ends. State advances with each draw, so tests that expect exact
 * values depend on the seed and on the order of the calls before them. The range tests use fixed
 * seeds, which keeps their statistical checks from failing by chance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/device/Random.hpp"

namespace {

using engine::Random;

// Mixes integer, float and Value draws, 60 numbers in all, so a comparison covers the three kinds
// and their shared state. Integers up to 1000 are exact as floats.
std::vector<float> Draws(Random& random) {
  std::vector<float> values;
  for (int i = 0; i < 20; ++i) {
    values.push_back(static_cast<float>(random.Range(-1000, 1000)));
    values.push_back(random.Range(-5.0f, 5.0f));
    values.push_back(random.Value());
  }
  return values;
}

TEST(RandomSeed, TheSameSeedGivesTheSameSequence) {
  Random a(42);
  Random b(42);
  const auto first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  a.Seed(42);
  EXPECT_EQ(Draws(a), first) << "Seed restarts the sequence";
  Random other(43);
  EXPECT_NE(Draws(other), first);
}

TEST(RandomSeed, SequencesStayTheSameAcrossBuilds) {
  // Seeded runs (--seed, scenario tests) replay recorded outcomes: a change here
  // changes every one of them.
  Random random(12345);
  // Each call moves the sequence on, so adding, removing or swapping a draw here changes the
  // values expected after it.
  EXPECT_EQ(random.Range(0, 1000), 639);
  EXPECT_EQ(random.Range(0, 1000), 603);
  EXPECT_EQ(random.Range(0, 1000), 183);
  EXPECT_EQ(random.Range(0, 1000), 347);
  EXPECT_FLOAT_EQ(random.Value(), 0.484731138f);
  EXPECT_FLOAT_EQ(random.Value(), 0.223977864f);
}

TEST(RandomRangeInt, StaysBelowTheExclusiveMaximumAndReachesBothEnds) {
  struct Case {
    int min, max;
  };
  // {7, 8} holds a single value, which is both the first and the last. The ranges at the limits of
  // int would expose overflow in the bounds: {INT_MAX - 2, INT_MAX} can give only INT_MAX - 2 and
  // INT_MAX - 1.
  const Case cases[] = {{0, 3}, {-5, -2}, {7, 8}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 2}, {-1, 1}};
  Random random(7);
  for (const auto& c : cases) {
    bool sawMin = false, sawLast = false;
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min) << c.min << ".." << c.max;
      ASSERT_LT(value, c.max) << c.min << ".." << c.max;
      sawMin |= value == c.min;
      sawLast |= value == c.max - 1;
    }
    EXPECT_TRUE(sawMin && sawLast) << c.min << ".." << c.max;
  }
  for (int i = 0; i < 2000; ++i) {
    // This range is 2^32 - 1 wide, more than an int can hold, so the width cannot be computed as a
    // plain int difference.
    const int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX) << "the widest range does not overflow";
  }
}

TEST(RandomRangeInt, AnEmptyRangeGivesItsMinimum) {
  // A reversed range counts as empty and gives its first argument: {5, 2} gives 5. Float ranges
  // differ, as {3.0f, 1.0f} below draws between 1 and 3.
  const int cases[][2] = {{5, 5}, {5, 2}, {0, -1}, {INT_MAX, INT_MIN}, {-3, -3}};
  Random random(1);
  for (const auto& c : cases) EXPECT_EQ(random.Range(c[0], c[1]), c[0]) << c[0] << ".." << c[1];
}

TEST(RandomRangeInt, DrawsAreUnbiasedOverAWideRange) {
  // A remainder of a 32-bit draw would put half the draws into the first third
  // of a 3 * 2^30 wide range.
  constexpr std::int64_t kSpan = 3LL << 30;
  const int min = INT_MIN;
  // -2^31 + 3 * 2^30 is 2^30, which still fits an int.
  const int max = static_cast<int>(INT_MIN + kSpan);
  Random random(99);
  int firstThird = 0;
  constexpr int kDraws = 30000;
  // The distance from min can reach 3 * 2^30 - 1, beyond an int, so it is taken in 64 bits.
  for (int i = 0; i < kDraws; ++i)
    if (std::int64_t{random.Range(min, max)} - min < kSpan / 3) ++firstThird;
  // Chance moves this share by about 0.003, so 0.02 leaves ample room, while the biased method
  // would give about 0.5.
  EXPECT_NEAR(static_cast<double>(firstThird) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomRangeFloat, StaysWithinBothEnds) {
  struct Case {
    float min, max;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 7.25f}, {0.1f, 0.7f}, {3.0f, 1.0f}, {-1e30f, 1e30f}};
  Random random(3);
  for (const auto& c : cases) {
    // Sorted first because one case has its ends reversed.
    const float low = std::min(c.min, c.max), high = std::max(c.min, c.max);
    double sum = 0;
    for (int i = 0; i < 5000; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_GE(value, low) << c.min << ".." << c.max;
      ASSERT_LE(value, high) << c.min << ".." << c.max;
      sum += value;
    }
    // The mean may miss the midpoint by 3% of the width: for -2.5 to 7.25 that is 2.375, give or
    // take 0.2925.
    EXPECT_NEAR(sum / 5000, (double{low} + high) / 2, (double{high} - low) * 0.03) << c.min << ".." << c.max;
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomRangeFloat, BothEndsCanBeDrawnExactly) {
  // Seeds whose first Value() is exactly 1 and exactly 0.
  Random top(7424785);
  EXPECT_EQ(top.Range(0.1f, 0.7f), 0.7f) << "min + (max - min) * 1 would give 0.70000005";
  Random bottom(20035231);
  EXPECT_EQ(bottom.Range(0.1f, 0.7f), 0.1f);
  // Range has used up the first draw, so the seed is set again to get the same one from Value.
  top.Seed(7424785);
  EXPECT_EQ(top.Value(), 1.0f);
}

TEST(RandomEntropy, TwoSourcesDiffer) {
  Random a = Random::FromEntropy();
  Random b = Random::FromEntropy();
  EXPECT_NE(Draws(a), Draws(b));
}

}  // namespace
