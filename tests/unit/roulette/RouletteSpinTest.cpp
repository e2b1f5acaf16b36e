/*
 * Checks the arithmetic that turns a wheel's end angle into a winning sector, first on worked
 * angles and borders, then on many random draws. DrawEndAngle picks the angle, AngleUnderPointer
 * maps it onto the wheel, and CalculateWinnerId divides that by the sector width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/roulette/RouletteSpin.hpp"
#include "engine/device/Random.hpp"

namespace {

using app::RouletteSpin;

// The local angle under the pointer for the angles a six-turn spin ends at.
TEST(RouletteSpinTest, TheAngleUnderThePointerOfWorkedEndAngles) {
  // The pairs follow 270 minus the end angle, less whole turns: 270 + 2156 = 2426, and less six
  // turns of 360 that is 266. For -1890 the sum is 2160, exactly six turns, and the result is 360
  // rather than 0.
  const struct {
    float endAngle, local;
  } cases[] = {{-2156, 266}, {-1797, 267}, {-1803, 273}, {-2160, 270}, {-1800, 270}, {-1890, 360}, {-2159.5f, 269.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(RouletteSpin::AngleUnderPointer(c.endAngle), c.local) << c.endAngle;
}

TEST(RouletteSpinTest, TheWinnerIsTheSectorHoldingThatAngleForOneToTenSectors) {
  // None of these angles meets a border for one to ten sectors, so a plain floor gives the winner:
  // 266 / 90 = 2.96 is sector 2 of four.
  for (float endAngle : {-2156.0f, -1797.0f, -1803.0f}) {
    const float local = RouletteSpin::AngleUnderPointer(endAngle);
    for (int n = 1; n <= 10; ++n) {
      const int expected = static_cast<int>(std::floor(local / (360.0f / static_cast<float>(n))));
      EXPECT_EQ(RouletteSpin::CalculateWinnerId(endAngle, n), expected) << endAngle << " with " << n;
    }
  }
  EXPECT_EQ(RouletteSpin::CalculateWinnerId(-2156, 4), 2);
  EXPECT_EQ(RouletteSpin::CalculateWinnerId(-1803, 3), 2);
  EXPECT_EQ(RouletteSpin::CalculateWinnerId(-1797, 1), 0);
}

TEST(RouletteSpinTest, BordersGoToTheSectorBeginningThereAndNothingLeavesTheWheel) {
  EXPECT_EQ(RouletteSpin::CalculateWinnerId(-1800, 4), 3) << "270 begins sector 3 of four";
  EXPECT_EQ(RouletteSpin::CalculateWinnerId(-1980, 4), 1) << "90 begins sector 1";
  EXPECT_EQ(RouletteSpin::CalculateWinnerId(-1890, 4), 0) << "360 is where sector 0 begins";
  EXPECT_EQ(RouletteSpin::CalculateWinnerId(300, 4), 3) << "a positive angle is wrapped, not a sector -1";
  EXPECT_EQ(RouletteSpin::CalculateWinnerId(-1800, 0), -1);
}

// Every sector must win equally often and the pointer must stop well inside
// it, for every wheel size the editor allows.
TEST(RouletteSpinTest, EveryDrawnEndAngleGivesEachSectorTheSameChanceAwayFromItsBorders) {
  constexpr int kDraws = 20000;
  for (int n = 2; n <= 10; ++n) {
    // A fixed seed for each wheel size makes the draws repeatable, so the statistical check below
    // cannot pass on one run and fail on the next.
    engine::Random random(1234 + static_cast<std::uint64_t>(n));
    std::vector<int> wins(static_cast<std::size_t>(n));
    const float sector = 360.0f / static_cast<float>(n);
    for (int i = 0; i < kDraws; ++i) {
      const float a = RouletteSpin::DrawEndAngle(random, n, 6);
      ASSERT_LE(a, -1800.0f);
      ASSERT_GE(a, -2160.0f);
      const float local = RouletteSpin::AngleUnderPointer(a);
      const int id = RouletteSpin::CalculateWinnerId(a, n);
      ASSERT_GE(id, 0);
      ASSERT_LT(id, n);
      const float fromStart = local - static_cast<float>(id) * sector;
      ASSERT_GE(fromStart, RouletteSpin::kBorderMargin - 1e-3f) << a;
      ASSERT_LE(fromStart, sector - RouletteSpin::kBorderMargin + 1e-3f) << a;
      ++wins[static_cast<std::size_t>(id)];
    }
    // Chi-squared against equal shares; 0.1 % critical values for n - 1 degrees of freedom.
    const double expected = static_cast<double>(kDraws) / n;
    // With two sectors 10000 wins each are expected; 10100 against 9900 would give 1 + 1 = 2, well
    // under 10.83.
    double chi2 = 0;
    for (int w : wins) chi2 += (w - expected) * (w - expected) / expected;
    // Indexed by the sector count itself; the two leading zeros fill the places of 0 and 1, which
    // the loop does not reach.
    const double critical[] = {0, 0, 10.83, 13.82, 16.27, 18.47, 20.52, 22.46, 24.32, 26.12, 27.88};
    EXPECT_LT(chi2, critical[n]) << n << " sectors";
  }
}

TEST(RouletteSpinTest, OneSectorAlwaysWinsAndTheSameSeedGivesTheSameSpin) {
  engine::Random a(7), b(7);
  for (int i = 0; i < 50; ++i) {
    const float angle = RouletteSpin::DrawEndAngle(a, 1, 6);
    EXPECT_EQ(RouletteSpin::CalculateWinnerId(angle, 1), 0);
    EXPECT_EQ(angle, RouletteSpin::DrawEndAngle(b, 1, 6));
  }
}

}  // namespace
