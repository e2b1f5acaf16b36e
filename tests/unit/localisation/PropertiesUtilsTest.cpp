/*
 * Feeds small key and text files, given as strings, to PropertiesUtils::Load and compares the
 * table it fills with the entries expected. Load returns nullopt when it read the whole text and
 * an error message when it stopped. One table of cases covers texts that load, a second covers
 * texts that end in an error, and a last test loads two texts into one table, which Load adds to
 * rather than clears.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/localisation/PropertiesUtils.hpp"

namespace {

using app::PropertiesUtils;
using app::TextTable;
using ::testing::Pair;
using ::testing::UnorderedElementsAreArray;

struct ParseCase {
  // Becomes the last part of the test's name, so it has to be unique in the suite and made of
  // letters, digits and underscores.
  const char* name;
  std::string text;
  // Strings rather than character pointers, so that an expected text can hold a NUL:
  // std::string("v\0", 2) keeps both characters.
  std::vector<std::pair<std::string, std::string>> entries;
};

class PropertiesParse : public ::testing::TestWithParam<ParseCase> {};

// The matcher ignores order but needs a full match, so an extra entry fails just as a missing one
// does.
TEST_P(PropertiesParse, GivesExactlyTheseEntries) {
  const ParseCase& c = GetParam();
  TextTable table;
  EXPECT_EQ(PropertiesUtils::Load(table, c.text), std::nullopt);
  EXPECT_THAT(table, UnorderedElementsAreArray(c.entries.begin(), c.entries.end()));
}

// A doubled backslash here is a single one in the text that is loaded. "a\xFF" "b" is split
// because b is a hex digit and would otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, PropertiesParse,
    ::testing::Values(
        ParseCase{"Plain", "greeting=Hello\n", {{"greeting", "Hello"}}},
        ParseCase{"SpacesAroundTheSeparatorGoTrailingOnesStay", "  greeting   :   Hello  \n", {{"greeting", "Hello  "}}},
        ParseCase{"EverySeparatorGivesTheSameEntry", "a = b\nc=d\ne:f\ng h\n",
                  {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}}},
        ParseCase{"AKeyAloneHasAnEmptyText", "key\n", {{"key", ""}}},
        ParseCase{"AnEmptyKey", "=value\n", {{"", "value"}}},
        ParseCase{"OnlyTheSeparator", "=\n", {{"", ""}}},
        ParseCase{"AnEscapedBlankStaysInTheKey", "a\\ b=c\n", {{"a b", "c"}}},
        ParseCase{"AContinuationLineLosesItsIndent", "x=1\\\n   2\n", {{"x", "12"}}},
        ParseCase{"AContinuationAfterCrLf", "x=1\\\r\n   2\r\n", {{"x", "12"}}},
        ParseCase{"EscapedLineFeedIsARealOne", "msg=Line\\nTwo", {{"msg", "Line\nTwo"}}},
        ParseCase{"ControlEscapes", "k=\\b\\f\\r\\t", {{"k", "\b\f\r\t"}}},
        ParseCase{"UnicodeEscapes", "a=\\u0041\nb=\\u00e9\nc=\\u00E9", {{"a", "A"}, {"b", "é"}, {"c", "é"}}},
        ParseCase{"ASurrogatePairIsOneCharacter", "k=\\uD83D\\uDE00", {{"k", "\xF0\x9F\x98\x80"}}},
        ParseCase{"Comments", "# note\n   ! note\na=#b\n", {{"a", "#b"}}},
        ParseCase{"ACommentEndsWithItsLineAtTheStreamsEnd", "a=1\n# last", {{"a", "1"}}},
        ParseCase{"BlankLinesAreSkipped", "\n\n  \r\na=1\r\r", {{"a", "1"}}},
        ParseCase{"ABackslashAtTheStreamsEndAddsANul", "k=v\\", {{"k", std::string("v\0", 2)}}},
        ParseCase{"TheLastLineNeedsNoLineEnd", "k=v", {{"k", "v"}}},
        ParseCase{"AByteOrderMarkIsSkipped", "\xEF\xBB\xBFk=v", {{"k", "v"}}},
        ParseCase{"UnicodeWhiteSpaceSeparatesTheKey", "k\xC2\xA0v\n", {{"k", "v"}}},
        ParseCase{"CyrillicAndGreekPassThrough", "да=Да\nναι=Ναι", {{"да", "Да"}, {"ναι", "Ναι"}}},
        ParseCase{"BrokenUtf8BecomesAReplacementCharacter", "k=a\xFF" "b", {{"k", "a\xEF\xBF\xBD" "b"}}},
        ParseCase{"EscapedSeparatorsAndBackslash", "a\\=b\\:c=d\\\\e", {{"a=b:c", "d\\e"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailCase {
  const char* name;
  std::string text;
  std::string error;
  // The entries read before the faulty line. In the first case b=2 follows the fault and must be
  // absent.
  std::vector<std::pair<std::string, std::string>> kept;
};

class PropertiesFail : public ::testing::TestWithParam<FailCase> {};

TEST_P(PropertiesFail, StopsWithTheErrorKeepingWhatCameBefore) {
  const FailCase& c = GetParam();
  TextTable table;
  EXPECT_EQ(PropertiesUtils::Load(table, c.text), c.error);
  EXPECT_THAT(table, UnorderedElementsAreArray(c.kept.begin(), c.kept.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PropertiesFail,
    ::testing::Values(
        FailCase{"IllegalUnicodeDigit", "a=1\nk=\\u00g1\nb=2\n", "Invalid Unicode sequence: illegal character", {{"a", "1"}}},
        FailCase{"StreamEndsInsideUnicode", "a=1\nk=\\u12", "Invalid Unicode sequence: expected format \\uxxxx", {{"a", "1"}}},
        FailCase{"DuplicateKey", "title=A\ntitle=B\n", std::string(PropertiesUtils::kDuplicateKey) + "title", {{"title", "A"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The refused line leaves the table's first text in place, while "other", read before it in the
// same call, stays.
TEST(PropertiesUtils, AKeyFromAnEarlierFileIsADuplicateToo) {
  TextTable table;
  ASSERT_EQ(PropertiesUtils::Load(table, "title=First\n"), std::nullopt);
  EXPECT_EQ(PropertiesUtils::Load(table, "other=x\ntitle=Second\n"), std::string(PropertiesUtils::kDuplicateKey) + "title");
  EXPECT_EQ(table.at("title"), "First");
  EXPECT_EQ(table.at("other"), "x");
}

}  // namespace
