#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/random_number/BoundRules.hpp"

namespace {

using app::BoundRules;

TEST(BoundRules, ATextPastNineDigitsOrTenWithAMinusBecomesTheNineDigitStandInWithItsSign) {
  const struct {
    const char* arg;
    std::optional<std::string> replacement;
  } cases[] = {
      {"", std::nullopt},
      {"7", std::nullopt},
      {"123456789", std::nullopt},          // nine digits: the most a bound holds
      {"1234567890", "214748364"},          // a tenth digit
      {"-123456789", std::nullopt},         // a minus and nine digits
      {"-1234567890", "-214748364"},        // the eleventh character
      {"-12345678", std::nullopt},
      {"99999999999999999999", "214748364"},  // pasted at once
      {"12345-67890", "-214748364"},        // a minus anywhere counts for the sign and the limit
      {"214748364", std::nullopt},          // the stand-ins pass the rule themselves
      {"-214748364", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BoundRules::Replacement(c.arg), c.replacement) << '"' << c.arg << '"';
}

TEST(BoundRules, OnlyAnOptionalLeadingMinusAndDigitsNameABound) {
  const struct {
    const char* text;
    std::optional<int> bound;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {"-5", -5},
      {"999999999", 999999999},
      {"-999999999", -999999999},
      {"2147483647", 2147483647},
      {"", std::nullopt},
      {"-", std::nullopt},  // a lone minus, half typed
      {"1-2", std::nullopt},
      {"--1", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"2147483648", std::nullopt},  // past a 32-bit integer: not a bound, not a wrapped one
  };
  for (const auto& c : cases) EXPECT_EQ(BoundRules::Parse(c.text), c.bound) << '"' << c.text << '"';
}

}  // namespace
