/*
 * Checks that each Append call raises a per-tool counter kept as text in the engine's preferences.
 * The fixture loads the main scene before every case, and Stored reads a counter back with a
 * marker as its default, so a key that was never written can be told from one that holds a value.
 */
#include <gtest/gtest.h>

#include "app/core/AnalyticsUtils.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

class AnalyticsUtilsTest : public test::AppFixture {
 protected:
  void SetUp() override { LoadMain(); }
  std::string Stored(const char* key) { return engine.preferences().GetString(key, "(absent)"); }
};

TEST_F(AnalyticsUtilsTest, EachToolCountsIntoItsOwnCounter) {
  for (int i = 0; i < 3; ++i) app::AnalyticsUtils::AppendCoinTries();
  app::AnalyticsUtils::AppendRouletteTries();
  EXPECT_EQ(Stored(app::AnalyticsUtils::TRIES_PER_SESSION_COIN), "3");
  EXPECT_EQ(Stored(app::AnalyticsUtils::TRIES_PER_SESSION_ROULETTE), "1");
  EXPECT_EQ(Stored(app::AnalyticsUtils::TRIES_PER_SESSION_BALL), "(absent)");
  EXPECT_EQ(Stored(app::AnalyticsUtils::TRIES_PER_SESSION_FINGERS), "(absent)");
  EXPECT_EQ(Stored(app::AnalyticsUtils::TRIES_PER_SESSION_RANDOM_NUMBER), "(absent)");
}

TEST_F(AnalyticsUtilsTest, ACounterWithBadTextStartsAgainAtOne) {
  // Text that is not a number counts as zero, so the next append stores "1" instead of failing or
  // keeping "lots".
  engine.preferences().SetString(app::AnalyticsUtils::TRIES_PER_SESSION_BALL, "lots");
  app::AnalyticsUtils::AppendBallTries();
  EXPECT_EQ(Stored(app::AnalyticsUtils::TRIES_PER_SESSION_BALL), "1");
  app::AnalyticsUtils::AppendFingersTries();
  app::AnalyticsUtils::AppendRandomNumberTries();
  EXPECT_EQ(Stored(app::AnalyticsUtils::TRIES_PER_SESSION_FINGERS), "1");
  EXPECT_EQ(Stored(app::AnalyticsUtils::TRIES_PER_SESSION_RANDOM_NUMBER), "1");
}

}  // namespace
