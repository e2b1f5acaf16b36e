/*
 * Tests a random draw in which both bounds can come up, over narrow ranges, ranges as wide as a
 * 32-bit integer and pairs with no room between them. Each test seeds its own random source, so
 * the counts are the same on every run and the tolerances cannot fail by chance. The last test
 * compares the draw with the engine's own range function, number by number.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>

#include "app/random_number/InclusiveDraw.hpp"
#include "engine/device/Random.hpp"

namespace {

using app::InclusiveDraw;
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(InclusiveDraw, NarrowRangesAnywhereDrawEveryValueWithBothEndsEquallyOften) {
  const struct {
    int min, max;
  } cases[] = {{1, 6},
               {-3, 2},
               {-5, -4},
               {999999990, 999999999},    // the top of what the fields allow
               {-999999999, -999999990},  // and the bottom
               {kIntMax - 5, kIntMax},    // where max + 1 would overflow
               {kIntMin, kIntMin + 5}};
  for (const auto& c : cases) {
    engine::Random random(7);
    // Safe in int because these ranges are narrow: for 1..6 it is 6, which makes 12000 draws.
    const int values = c.max - c.min + 1;
    const int draws = 2000 * values;
    std::map<int, int> seen;
    for (int i = 0; i < draws; ++i) {
      const int v = InclusiveDraw::Draw(random, c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      ++seen[v];
    }
    // All draws were inside the bounds, so as many different values as the range holds means that
    // none is missing.
    ASSERT_EQ(static_cast<int>(seen.size()), values) << c.min << ".." << c.max << ": every value, both ends included";
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, 2000, 200) << c.min << ".." << c.max << " value " << value;
  }
}

TEST(InclusiveDraw, TheWidestRangesStayInsideTheirBoundsAndSpreadEvenly) {
  const struct {
    int min, max;
  } cases[] = {{-999999999, 999999999},  // the widest pair the fields allow
               {kIntMin, kIntMax},       // every 32-bit value: a width of 2^32
               {kIntMin, 0},             // a width past what an int can bound
               {-1, kIntMax}};
  for (const auto& c : cases) {
    engine::Random random(11);
    constexpr int kDraws = 100000;
    constexpr int kBuckets = 10;
    std::array<int, kBuckets> buckets{};
    // Worked out in double, since kIntMax - kIntMin does not fit an int; a double holds 2^32
    // exactly.
    const double width = static_cast<double>(c.max) - static_cast<double>(c.min) + 1;
    int low = kIntMax;
    int high = kIntMin;
    for (int i = 0; i < kDraws; ++i) {
      const int v = InclusiveDraw::Draw(random, c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      low = std::min(low, v);
      high = std::max(high, v);
      // Maps the range onto buckets 0 to 9. The lower bound gives 0; the upper gives (width - 1) /
      // width * 10, just under 10, so bucket 9 and never past the array.
      ++buckets[static_cast<std::size_t>((static_cast<double>(v) - c.min) / width * kBuckets)];
    }
    // Within a thousandth of the width of each end.
    EXPECT_LT((static_cast<double>(low) - c.min) / width, 0.001) << c.min << ".." << c.max;
    EXPECT_LT((static_cast<double>(c.max) - high) / width, 0.001) << c.min << ".." << c.max;
    for (int count : buckets) EXPECT_NEAR(count, kDraws / kBuckets, 500) << c.min << ".." << c.max;
  }
}

// Bounds in the wrong order are no error here: 9 and 2 give 9.
TEST(InclusiveDraw, ABoundPairWithNothingBetweenGivesTheLowerBound) {
  engine::Random random(3);
  EXPECT_EQ(InclusiveDraw::Draw(random, 5, 5), 5);
  EXPECT_EQ(InclusiveDraw::Draw(random, 9, 2), 9);
}

TEST(InclusiveDraw, RangesAnIntCanBoundDrawExactlyAsTheEnginesExclusiveRangeWould) {
  // The same seed gives the same numbers as Range(min, max + 1): runs stay repeatable.
  engine::Random ours(5);
  engine::Random engines(5);
  // Range() leaves out its upper end, so Range(-3, 3) covers -3..2. Agreeing for 100 rounds also
  // shows that both use up the random source at the same pace.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(InclusiveDraw::Draw(ours, -3, 2) , engines.Range(-3, 3) );
}

}  // namespace
