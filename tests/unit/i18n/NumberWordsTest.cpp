#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/i18n/NumberWords.hpp"

namespace {

TEST(NumberWordsTest, NumbersAreWrittenOutInEachLanguageNegativesIncluded) {
  const struct {
    std::int64_t value;
    const char* language;
    const char* words;
  } cases[] = {
      {0, "en", "zero"},
      {-4, "en", "minus four"},
      {42, "en", "forty-two"},
      {-3, "ru", "минус три"},
      {21, "ru", "двадцать один"},
      {-7, "de", "minus sieben"},
      {15, "es", "quince"},
      {-1, "fr", "moins un"},
      {2, "pt", "dois"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::NumberWords::Spell(c.value, c.language), c.words) << c.value << " in " << c.language;
}

// The bounds of the random number tool are nine digits each way.
TEST(NumberWordsTest, TheWidestBoundsAndAnUnknownLanguageStillGiveText) {
  EXPECT_FALSE(engine::NumberWords::Spell(-999'999'999, "ru").empty());
  EXPECT_FALSE(engine::NumberWords::Spell(std::numeric_limits<std::int64_t>::min(), "en").empty());
  EXPECT_FALSE(engine::NumberWords::Spell(12, "zz").empty());
}

}  // namespace
