#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/i18n/NumberWords.hpp"
#include "engine/i18n/SpelloutLibrary.hpp"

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
      // Each language's rules are kept once made: back to ones made before.
      {7, "en", "seven"},
      {-2, "ru", "минус два"},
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

// The formatting half of ICU is opened when first wanted, by a name built
// from the headers' version: a name that drifted from the installed ICU
// would leave every number read as digits.
TEST(NumberWordsTest, TheInstalledSpellOutLibraryOpensAndWithoutItTheDigitsAreRead) {
  std::string error;
  const auto icu = engine::SpelloutLibrary::Open(engine::SpelloutLibrary::File(), &error);
  ASSERT_TRUE(icu) << engine::SpelloutLibrary::File() << ": " << error;
  EXPECT_EQ(engine::NumberWords::Spell(-42, "en", icu.get()), "minus forty-two");
  EXPECT_EQ(engine::NumberWords::Spell(-42, "en", nullptr), "-42");

  const struct {
    const char* file;
    const char* why;
  } refused[] = {{"libno-such-icu-orbalis.so.1", "libno-such-icu-orbalis.so.1"}, {"libm.so.6", "it has no unum_open"}};
  for (const auto& c : refused) {
    error.clear();
    EXPECT_FALSE(engine::SpelloutLibrary::Open(c.file, &error)) << c.file;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.file << ": " << error;
  }
}

}  // namespace
