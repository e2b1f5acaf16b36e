/*
 * Checks the conversion between structs and JSON text. A struct lists its fields once in
 * VisitFields, and that one list drives writing, lenient reading and exact reading. The lenient
 * read keeps a field's value where the text has nothing usable for it; the exact read refuses the
 * whole text instead. Many tests compare objects by writing them out again, so the writing tests
 * are the ground for the others.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/storage/JsonUtility.hpp"
#include "tests/unit/storage/LogSpy.hpp"

namespace {

using engine::JsonUtility;
using engine::LogLevel;

// A visitor is called with the name and a reference for each field, so the same function can write
// the field or overwrite it. The names are the JSON keys, and the order of the calls is the order
// in the text.
struct Answer {
  std::string text;
  bool on = true;
  template <class V>
  void VisitFields(V& v) {
    v("text", text);
    v("on", on);
  }
};

// The usual subject of the reading tests: a list of structs beside a plain number.
struct AnswerSet {
  std::vector<Answer> answers;
  int version = 1;
  template <class V>
  void VisitFields(V& v) {
    v("answers", answers);
    v("version", version);
  }
};

// Serves as the nested object inside Everything.
struct Theme {
  std::string name = "Classic";
  float hue = 0.5f;
  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("hue", hue);
  }
};

// Members deliberately out of alphabetical order.
struct Everything {
  std::string zeta = "z";
  bool flag = false;
  std::int32_t small = -3;
  // This is 2^53 + 1, which a double cannot hold, so the exact digits appear only if integers
  // never pass through one.
  std::int64_t big = 9007199254740993;
  float single = 0.1f;
  double precise = 0.1;
  Theme theme;
  std::vector<int> numbers{1, 2};
  std::vector<float> weights;
  std::vector<std::string> names{"a"};
  // The elements of a vector of bool are proxies, not bool references, which makes this list a
  // case of its own.
  std::vector<bool> toggles{true, false};
  template <class V>
  void VisitFields(V& v) {
    v("zeta", zeta);
    v("flag", flag);
    v("small", small);
    v("big", big);
    v("single", single);
    v("precise", precise);
    v("theme", theme);
    v("numbers", numbers);
    v("weights", weights);
    v("names", names);
    v("toggles", toggles);
  }
};

// One float alone, so that the text around it is fixed and the number's spelling can be compared
// exactly.
struct Single {
  float value = 0;
  template <class V>
  void VisitFields(V& v) {
    v("value", value);
  }
};

// The version and the first answer's flag differ from the defaults, so a test can tell a kept
// value from one reset to its default.
AnswerSet TwoAnswers() {
  AnswerSet set;
  set.answers = {{"Yes", false}, {"No", true}};
  set.version = 3;
  return set;
}

TEST(JsonUtilityToJson, CompactWithMembersInDeclarationOrder) {
  EXPECT_EQ(JsonUtility::ToJson(TwoAnswers()),
            R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":3})");
  EXPECT_EQ(JsonUtility::ToJson(Everything{}),
            R"({"zeta":"z","flag":false,"small":-3,"big":9007199254740993,"single":0.1,"precise":0.1,)"
            R"("theme":{"name":"Classic","hue":0.5},"numbers":[1,2],"weights":[],"names":["a"],)"
            R"("toggles":[true,false]})");
  // Defaults and empty lists are written out, not left away.
  EXPECT_EQ(JsonUtility::ToJson(AnswerSet{}), R"({"answers":[],"version":1})");
}

TEST(JsonUtilityToJson, TextIsPlainUtf8WithOnlyJsonEscapes) {
  Answer answer{"\xd0\x94\xd0\xb0 \xe2\x9c\x93 \xf0\x9f\x98\x80 \"q\" back\\slash\nline\ttab", true};
  const std::string json = JsonUtility::ToJson(answer);
  EXPECT_EQ(json, "{\"text\":\"\xd0\x94\xd0\xb0 \xe2\x9c\x93 \xf0\x9f\x98\x80 \\\"q\\\" back\\\\slash\\nline\\ttab\","
                  "\"on\":true}");
  // Starts with values unlike the written ones, so equality can only come from the read.
  Answer back{"", false};
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(json, back));
  EXPECT_EQ(back.text, answer.text);
}

TEST(JsonUtilityToJson, InvalidUtf8IsReplacedNotThrown) {
  // The byte 0xff cannot occur in UTF-8. It becomes the replacement character U+FFFD, bytes EF BF
  // BD, and the text around it survives.
  const std::string json = JsonUtility::ToJson(Answer{"bad \xff byte", true});
  EXPECT_EQ(json, "{\"text\":\"bad \xef\xbf\xbd byte\",\"on\":true}");
}

TEST(JsonUtilityFloats, WrittenShortAndReadBackAsTheSameFloat) {
  struct Case {
    float value;
    const char* text;  // nullptr: any text that reads back to the value
  };
  // The shortest digits that give the same float are expected: 0.1f is "0.1", not the longer value
  // it has as a double. Whole numbers keep ".0". 16777217 is 2^24 + 1, which a float rounds to
  // 16777216 before anything is written. 1e-45f is the smallest float above zero.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.0f, "1.0"},
      {-2.5f, "-2.5"},
      {100.0f, "100.0"},
      {1e-7f, "1e-07"},
      {3.4e38f, "3.4e+38"},
      {16777217.0f, "16777216.0"},
      {1e10f, "10000000000.0"},
      {-0.0f, "-0.0"},
      {1e-45f, "1e-45"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {0x1.5c87fap-84f, nullptr},  // its shortest text sits on a rounding edge when read through a double
      {-0x1.5c87fap-84f, nullptr},
      {0.3f, "0.3"},
      {1.0f / 3.0f, "0.33333334"},
  };
  for (const auto& c : cases) {
    const std::string json = JsonUtility::ToJson(Single{c.value});
    if (c.text != nullptr) {
      EXPECT_EQ(json, std::string("{\"value\":") + c.text + "}");
    }
    // The odd start value makes a read that changed nothing fail the comparison.
    Single back{12345.0f};
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(json, back)) << json;
    // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.value), std::bit_cast<std::uint32_t>(c.value)) << json;
  }
}

TEST(JsonUtilityFloats, NonFiniteValuesAreWrittenAsNullAndReadingNullKeeps) {
  // JSON has no spelling for NaN or infinity. With null read as "keep", such a field comes back
  // with whatever the target object held before.
  EXPECT_EQ(JsonUtility::ToJson(Single{std::numeric_limits<float>::quiet_NaN()}), R"({"value":null})");
  EXPECT_EQ(JsonUtility::ToJson(Single{std::numeric_limits<float>::infinity()}), R"({"value":null})");
  Single kept{2.0f};
  EXPECT_TRUE(JsonUtility::FromJsonOverwrite(R"({"value":null})", kept));
  EXPECT_EQ(kept.value, 2.0f);
}

TEST(JsonUtilityFromJson, OverwritesOnlyWhatIsPresentAndOfTheRightType) {
  struct Case {
    const char* what;
    const char* json;
    const char* expected;  // ToJson of the result
  };
  // Only the field concerned is affected by a bad value, and the rest of the text still counts.
  // 3000000000 exceeds the 32-bit maximum of 2147483647, so version stays 3. List elements are
  // built anew: "junk" still takes up a place, as an answer with empty text and on set to true.
  const Case cases[] = {
      {"empty object keeps all", "{}",
       R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":3})"},
      {"present member replaces", R"({"version":5})",
       R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":5})"},
      {"unknown members are ignored", R"({"extra":[1,2],"version":6,"answers2":{}})",
       R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":6})"},
      {"a list is replaced whole, elements start from defaults", R"({"answers":[{"text":"Maybe"}]})",
       R"({"answers":[{"text":"Maybe","on":true}],"version":3})"},
      {"an empty list empties", R"({"answers":[]})", R"({"answers":[],"version":3})"},
      {"wrong type for a number keeps it", R"({"version":"7"})",
       R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":3})"},
      {"a fraction is not a whole number", R"({"version":7.5})",
       R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":3})"},
      {"out of range keeps it", R"({"version":3000000000})",
       R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":3})"},
      {"null keeps it", R"({"version":null})",
       R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":3})"},
      {"wrong type for a list keeps it", R"({"answers":{"text":"x"},"version":4})",
       R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":4})"},
      {"a bad element member stays at its default", R"({"answers":[{"text":5,"on":false},"junk"]})",
       R"({"answers":[{"text":"","on":false},{"text":"","on":true}],"version":3})"},
      {"a number is not a boolean", R"({"answers":[{"text":"A","on":1}]})",
       R"({"answers":[{"text":"A","on":true}],"version":3})"},
      {"duplicate members: the last wins", R"({"version":8,"version":9})",
       R"({"answers":[{"text":"Yes","on":false},{"text":"No","on":true}],"version":9})"},
  };
  for (const auto& c : cases) {
    AnswerSet set = TwoAnswers();
    // The lenient read reports success once the text is a JSON object, even if none of its members
    // could be used.
    EXPECT_TRUE(JsonUtility::FromJsonOverwrite(c.json, set)) << c.what;
    EXPECT_EQ(JsonUtility::ToJson(set), c.expected) << c.what;
  }
}

TEST(JsonUtilityFromJson, NestedObjectsAreOverwrittenMemberByMember) {
  Everything object;
  object.theme = {"Dark", 0.75f};
  // The nested object is merged, not replaced, so the name survives when only the hue is given.
  // This differs from lists, which are replaced whole.
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"theme":{"hue":0.25},"single":1,"precise":2})", object));
  EXPECT_EQ(object.theme.name, "Dark") << "absent from the nested object: kept";
  EXPECT_EQ(object.theme.hue, 0.25f);
  EXPECT_EQ(object.single, 1.0f) << "a whole number is a fine float";
  EXPECT_EQ(object.precise, 2.0);

  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"theme":"Light"})", object));
  EXPECT_EQ(object.theme.name, "Dark") << "a string is not an object";
}

TEST(JsonUtilityFromJson, AWrongTypeIsLoggedByMemberName) {
  AnswerSet set = TwoAnswers();
  engine_test::LogSpy log;
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"version":"seven"})", set));
  // The read succeeds despite the wrong type, so the log entry is the sign that a value was
  // dropped.
  EXPECT_TRUE(log.Has(LogLevel::Warning, "\"version\""));
}

TEST(JsonUtilityFromJson, TextThatIsNotAnObjectLeavesTheObjectUntouched) {
  // Several texts contain a usable version 5 before the mistake. It must not be applied, so the
  // text has to be parsed to its end before the first field is written.
  const char* texts[] = {"", "   ", "not json", "{", R"({"version":5)", R"({"version":5} trailing)", "[1,2]",
                         "42", "\"text\"", "null", "true", R"({"version":5,})"};
  for (const char* text : texts) {
    AnswerSet set = TwoAnswers();
    engine_test::LogSpy log;
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite(text, set)) << text;
    EXPECT_EQ(JsonUtility::ToJson(set), JsonUtility::ToJson(TwoAnswers())) << text;
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[JsonUtility]")) << text;
  }
  AnswerSet set = TwoAnswers();
  // The object takes 13 characters, and the length of 14 includes the NUL after it, which counts
  // as trailing text.
  const std::string withNul("{\"version\":5}\0", 14);
  EXPECT_FALSE(JsonUtility::FromJsonOverwrite(withNul, set)) << "bytes after the object";
  EXPECT_EQ(set.version, 3);
}

TEST(JsonUtilityRoundTrip, WhatIsWrittenReadsBackTheSame) {
  Everything original;
  original.zeta = "\xc3\xa9t\xc3\xa9";
  original.flag = true;
  // The extremes of both integer types are used, with floats at the edges of formatting: a rounded
  // whole number, a tiny value, a huge one and a negative zero.
  original.small = std::numeric_limits<std::int32_t>::min();
  original.big = std::numeric_limits<std::int64_t>::max();
  original.single = 16777217.0f;
  original.precise = 1.0 / 3.0;
  original.theme = {"Neon", 1e-7f};
  original.numbers = {};
  original.weights = {0.1f, 3.4e38f, -0.0f};
  original.names = {"", "x", "y"};
  original.toggles = {false};
  const std::string json = JsonUtility::ToJson(original);

  Everything back;
  // Filled beforehand because the text holds an empty list, which must clear old elements and not
  // merely add none.
  back.numbers = {9, 9, 9};
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(json, back));
  // Comparing the texts covers all the fields at once, including the sign of -0.0.
  EXPECT_EQ(JsonUtility::ToJson(back), json);
  EXPECT_EQ(back.precise, original.precise);
  EXPECT_EQ(back.big, original.big);
  EXPECT_TRUE(back.numbers.empty());
}

}  // namespace

namespace {

// An exact read takes all or nothing: a text of another shape must not be
// half-read, or saving the result would destroy what the text held.
TEST(JsonUtilityFromJsonExact, RefusesEveryShapeButItsOwnAndSaysWhy) {
  struct Case {
    const char* json;
    const char* problemMentions;
  };
  // The rows cover a wrong type at the top, inside an element and as an element, a missing member,
  // a number out of range and a root that is no object. A misspelt key is reported as the absence
  // of the right one.
  const Case refused[] = {
      {R"({"answers":"yes","version":1})", "\"answers\""},
      {R"({"answers":5,"version":1})", "\"answers\""},
      {R"({"answers":null,"version":1})", "\"answers\""},
      {R"({"answers":{},"version":1})", "\"answers\""},
      {R"({"answers":[{"text":5,"on":true}],"version":1})", "\"text\""},
      {R"({"answers":[{"text":"A","on":true},"junk"],"version":1})", "\"answers\""},
      {R"({"answerz":[],"version":1})", "\"answers\" is missing"},
      {R"({"answers":[]})", "\"version\" is missing"},
      {R"({"answers":[],"version":3000000000})", "out of range"},
      {"[1,2]", "expected a JSON object"},
  };
  for (const Case& c : refused) {
    AnswerSet set = TwoAnswers();
    std::string problem;
    engine_test::LogSpy log;
    EXPECT_FALSE(JsonUtility::FromJsonExact(c.json, set, &problem)) << c.json;
    // In the rows where only version is at fault, the answers before it are fine, yet they must
    // not reach the object either.
    EXPECT_EQ(JsonUtility::ToJson(set), JsonUtility::ToJson(TwoAnswers())) << c.json << ": untouched";
    EXPECT_NE(problem.find(c.problemMentions), std::string::npos) << c.json << ": " << problem;
    // The exact read hands its reason to the caller through problem, so the lenient read's message
    // about a kept value must not appear.
    EXPECT_FALSE(log.Has(LogLevel::Warning, "kept its value")) << c.json << ": the caller reports it once";
  }
  // Its own text reads back whole, absent nested members keeping their defaults.
  AnswerSet set;
  // Members are required at the top level only; an element may lack one.
  ASSERT_TRUE(JsonUtility::FromJsonExact(R"({"answers":[{"text":"Maybe"}],"version":4})", set));
  EXPECT_EQ(JsonUtility::ToJson(set), R"({"answers":[{"text":"Maybe","on":true}],"version":4})");
  Single kept{2.0f};
  // Null is refused for a list but accepted for a float, or an object saved with a NaN could not
  // be read exactly again.
  EXPECT_TRUE(JsonUtility::FromJsonExact(R"({"value":null})", kept)) << "how a non-finite float is written";
}

// The object itself adds a level, so the text is depth + 1 levels deep.
std::string Nested(int depth) { return std::string("{\"answers\":") + std::string(depth, '[') + std::string(depth, ']') + "}"; }

TEST(JsonUtilityDepth, DeepTextIsRefusedBeforeParsingAndMessagesQuoteLittle) {
  // The first depth makes text just one level deeper than kMaxDepth. The second is deep enough
  // that a parser recursing into each level could run out of stack.
  for (int depth : {JsonUtility::kMaxDepth, 100000}) {
    AnswerSet set = TwoAnswers();
    engine_test::LogSpy log;
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite(Nested(depth), set)) << depth;
    EXPECT_TRUE(log.Has(LogLevel::Warning, "nested deeper than")) << depth;
    std::string problem;
    EXPECT_FALSE(JsonUtility::FromJsonExact(Nested(depth), set, &problem)) << depth;
    EXPECT_NE(problem.find("nested deeper than"), std::string::npos) << problem;
    EXPECT_EQ(JsonUtility::ToJson(set), JsonUtility::ToJson(TwoAnswers()));
  }
  // Brackets inside strings are text, not nesting.
  AnswerSet set;
  // The escaped quote must not end the string for the depth count, or the brace after it would be
  // taken as nesting. Unescaped, the text is 500 brackets, one quote and one brace, 502
  // characters.
  const std::string bracketed = "{\"answers\":[{\"text\":\"" + std::string(500, '[') + "\\\"{\"}],\"version\":1}";
  ASSERT_TRUE(JsonUtility::FromJsonExact(bracketed, set));
  ASSERT_EQ(set.answers.size(), 1u);
  EXPECT_EQ(set.answers[0].text.size(), 502u);

  // A wrong value is quoted by a short prefix or by its kind and size only.
  engine_test::LogSpy log;
  AnswerSet lenient = TwoAnswers();
  // Both members are wrong in a lenient way: version is a string of 100000 characters, and the
  // only answer is a list where an object belongs.
  const std::string longText = "{\"version\":\"" + std::string(100000, 'x') + "\",\"answers\":[[1,2,3]]}";
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(longText, lenient));
  // The bound applies to the whole message, so the long string cannot have been copied into it.
  for (const auto& entry : engine::Log::Entries()) EXPECT_LT(entry.text.size(), 200u) << entry.text.substr(0, 200);
  // Describes the inner list [1,2,3] by its kind and size, without its contents.
  EXPECT_TRUE(log.Has(LogLevel::Warning, "a list of 3 items"));
}

}  // namespace
