/*
 * Checks the formatter that fills numbered placeholders in a pattern, each with an optional width
 * and number format. TryFormat() reports a bad pattern as nullopt, and Format() returns such a
 * pattern unchanged. Both tests are tables of cases.
 */
#include <gtest/gtest.h>

#include "app/localisation/CompositeFormat.hpp"
#include "tests/unit/storage/LogSpy.hpp"

namespace {

using app::CompositeFormat;
using app::FormatArgument;
using Args = std::vector<FormatArgument>;

struct Case {
  const char* pattern;
  Args args;
  const char* expected;
};

TEST(CompositeFormat, PlacesArgumentsWithWidthsAndFormats) {
  // Widths count characters and not bytes, so "Да" in a width of 3 gets one space, and a negative
  // width pads on the right. Halves round away from zero: 2.5 gives "3" and 0.25 gives "0.3". A
  // value that rounds to zero loses its minus sign, and the percent sign is added without
  // multiplying by a hundred.
  const Case cases[] = {
      {"{1} / {0}", {std::string("A"), std::string("B")}, "B / A"},
      {"{0:00} left", {std::int64_t{5}}, "05 left"},
      {"{0:00}", {std::int64_t{123}}, "123"},
      {"{0:00}", {std::int64_t{-5}}, "-05"},
      {"[{0,5}]", {std::int64_t{42}}, "[   42]"},
      {"[{0,-5}]", {std::string("ab")}, "[ab   ]"},
      {"[{0,3}]", {std::string("Да")}, "[ Да]"},
      {"{{{0}}}", {std::int64_t{1}}, "{1}"},
      {"{0} and {0}", {std::string("x")}, "x and x"},
      {"{0:F2}", {3.14159}, "3.14"},
      {"{0:F0}", {2.5}, "3"},
      {"{0:f1}", {std::int64_t{7}}, "7.0"},
      {"{0:N0}", {std::int64_t{1234567}}, "1,234,567"},
      {"{0:N2}", {-1234.5}, "-1,234.50"},
      {"{0:D3}", {std::int64_t{7}}, "007"},
      {"{0:0.0}", {0.25}, "0.3"},
      {"{0:0.##}", {1.5}, "1.5"},
      {"{0:0.##}", {2.0}, "2"},
      {"{0:#,##0}", {std::int64_t{9876543}}, "9,876,543"},
      {"{0:#}", {std::int64_t{0}}, ""},
      {"{0:0%}", {std::int64_t{5}}, "5%"},
      {"{0}", {0.1}, "0.1"},
      {"{0}", {std::int64_t{-3}}, "-3"},
      {"{0:0.0}", {-0.01}, "0.0"},
      {"no placeholders", {}, "no placeholders"},
  };
  for (const Case& c : cases) {
    std::string error;
    // On failure the error takes the result's place in angle brackets, so a mismatch prints the
    // reason.
    EXPECT_EQ(CompositeFormat::TryFormat(c.pattern, c.args, &error).value_or("<" + error + ">"), c.expected) << c.pattern;
  }
}

TEST(CompositeFormat, AMalformedPatternIsLoggedAndShownAsItStands) {
  // In order: an index past the arguments, a missing closing brace, a lone closing brace, an index
  // that is no number, D with a fraction, and a width that is no number.
  const Case cases[] = {
      {"{1}", {std::int64_t{1}}, "{1}"},          {"{0", {std::int64_t{1}}, "{0"},
      {"a } b", {}, "a } b"},                      {"{x}", {std::int64_t{1}}, "{x}"},
      {"{0:D2}", {1.5}, "{0:D2}"},                 {"{0,x}", {std::int64_t{1}}, "{0,x}"},
  };
  for (const Case& c : cases) {
    engine_test::LogSpy log;
    EXPECT_EQ(CompositeFormat::TryFormat(c.pattern, c.args), std::nullopt) << c.pattern;
    EXPECT_EQ(CompositeFormat::Format(c.pattern, c.args), c.expected);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "[LocalizedText] cannot format")) << c.pattern;
  }
}

}  // namespace
