/*
 * Checks a binary envelope around one UTF-8 text: a 17-byte header, a 5-byte string record, a
 * length prefix of one to five bytes, the text and a one-byte end record. Encode builds it, and
 * Decode gives back either the text or nullopt with a reason. The cases compare exact bytes, round
 * trips and stored fixtures, then cut or damage valid envelopes and expect a refusal. Decode's
 * reason goes to the caller's string if one is passed and to the log otherwise.
 */
#include "app/core/SetupFileEnvelope.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "engine/base/Log.hpp"

namespace app {
namespace {

// Takes ints because a list of char would refuse values such as 0xFF as narrowing where char is
// signed. Appending one by one also keeps zero bytes, at which a C string would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int value : values) out.push_back(static_cast<char>(value));
  return out;
}

// A well-formed "{}" envelope in its parts, so each malformed case changes one thing.
struct EnvelopeParts {
  // After the type byte come four little-endian integers: root id 1 at offset 1, header id -1 at
  // 5, major version 1 at 9 and minor version 0 at 13. The malformed cases change bytes at these
  // offsets.
  std::string header = Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});
  // The record type, then object id 1 in four little-endian bytes. In the joined envelope this
  // part starts at byte 17.
  std::string record = Bytes({0x06, 1, 0, 0, 0});
  // Not derived from the text, so a case that changes the text's size has to set this as well.
  std::string length = Bytes({0x02});
  std::string text = "{}";
  std::string end = Bytes({0x0B});

  std::string Join() const { return header + record + length + text + end; }
};

const std::string kAnswers =
    R"({"name":"Ball","list":[{"name":"Yes","list":["It is certain","Без сомнений"]},)"
    R"({"name":"No","list":["Very doubtful"]},{"name":"Maybe","list":[]}]})";

class SetupFileEnvelopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rejections are logged as warnings, so this level keeps them out of the test output. Clearing
    // stops entries of an earlier case from being taken for this one's.
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::Log::Clear();
  }
  void TearDown() override { engine::Log::SetEchoLevel(engine::LogLevel::Info); }
};

TEST_F(SetupFileEnvelopeTest, EmptyObjectIsTheKnownTwentySixBytes) {
  // The sum is 17 header bytes, 5 for the record, 1 for the length, 2 for the text and 1 for the
  // end.
  const std::string expected = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x02, 0x7B, 0x7D, 0x0B});
  EXPECT_EQ(SetupFileEnvelope::Encode("{}"), expected);
  EXPECT_EQ(SetupFileEnvelope::Decode(expected), "{}");
}

TEST_F(SetupFileEnvelopeTest, LengthPrefixGrowsAtEachSevenBits) {
  struct Case {
    std::size_t size;
    std::string prefix;
  };
  // Each prefix byte carries seven bits, lowest first, with its top bit set when another follows.
  // 200 is 72 + 128, so it becomes 0xC8 (72 with the top bit) and 0x01. The sizes sit on both
  // sides of the steps at 128 and 16384.
  const Case cases[] = {
      {0, Bytes({0x00})},          {1, Bytes({0x01})},
      {127, Bytes({0x7F})},        {128, Bytes({0x80, 0x01})},
      {200, Bytes({0xC8, 0x01})},  {16383, Bytes({0xFF, 0x7F})},
      {16384, Bytes({0x80, 0x80, 0x01})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string text(c.size, 'a');
    const std::string bytes = SetupFileEnvelope::Encode(text);
    // 23 is all but the prefix and the text: 22 bytes in front and the end byte. The prefix
    // therefore starts at 22. The assert stops the case before substr could be given a start past
    // the end.
    ASSERT_EQ(bytes.size(), 23 + c.prefix.size() + c.size);
    EXPECT_EQ(bytes.substr(22, c.prefix.size()), c.prefix);
    EXPECT_EQ(bytes.back(), '\x0B');
    EXPECT_EQ(SetupFileEnvelope::Decode(bytes), text);
  }
}

TEST_F(SetupFileEnvelopeTest, TextSurvivesARoundTrip) {
  // The text with a zero byte is built with an explicit length of 17, since the constructor would
  // otherwise stop at the zero.
  const std::string texts[] = {
      "",
      "{}",
      kAnswers,
      std::string("{\"a\":\"\0\x0B\x06\",\"b\":1}", 17),  // record bytes inside the text are just text
      "{\"emoji\":\"\xF0\x9F\x8E\xB1\",\"max\":\"\xF4\x8F\xBF\xBF\"}",
      "\xEF\xBB\xBF{}",  // a leading byte-order mark is kept, not eaten
      std::string(100000, 'z'),
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    std::string error;
    EXPECT_EQ(SetupFileEnvelope::Decode(SetupFileEnvelope::Encode(text), &error), text);
    EXPECT_EQ(error, "");
  }
}

TEST_F(SetupFileEnvelopeTest, FixtureFilesAreWhatEncodeMakes) {
  struct Case {
    const char* file;
    std::string text;
  };
  const Case cases[] = {
      {"empty_object.bin", "{}"},
      {"answers.bin", kAnswers},
      {"text_200_bytes.bin",
       R"({"name":"Ask again later. Ask again later. Ask again later. Ask again later. Ask again later. )"
       R"(Ask again later. Ask again later. Ask again later. Ask again later. Ask again later. Ask again","list":[]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Binary mode keeps line-end translation from altering the bytes. The build has to define the
    // fixtures directory.
    std::ifstream in(std::filesystem::path(ORBALIS_FIXTURES_DIR) / "envelope" / c.file, std::ios::binary);
    ASSERT_TRUE(in) << "missing fixture";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A round trip alone would still pass if both directions changed in the same way; the stored
    // bytes catch that.
    EXPECT_EQ(SetupFileEnvelope::Encode(c.text), bytes);
    EXPECT_EQ(SetupFileEnvelope::Decode(bytes), c.text);
  }
}

TEST_F(SetupFileEnvelopeTest, EveryTruncationIsRejected) {
  const std::string whole = SetupFileEnvelope::Encode(kAnswers);
  // Starts at the empty input and ends one byte short of the whole, so every length here must
  // fail.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    std::string error;
    // A copy of exactly `size` bytes, so the sanitizer sees any read past the end.
    const std::string cut = whole.substr(0, size);
    EXPECT_EQ(SetupFileEnvelope::Decode(cut, &error), std::nullopt);
    EXPECT_NE(error, "");
  }
}

TEST_F(SetupFileEnvelopeTest, MalformedEnvelopesAreRejectedWithTheReason) {
  struct Case {
    const char* name;
    void (*spoil)(EnvelopeParts&);
    const char* reason;
  };
  // Setting header[5] to 0 leaves 00 FF FF FF, which reads as -256, and header[16] is the minor
  // version's top byte, so 1 there reads as 16777216. Among the lengths, a fifth byte of 0x08
  // gives 8 << 28 = 2147483648, one more than 31 bits hold, while FF FF FF FF 07 is exactly
  // 2147483647 and fails only for running past the end. A length of 1 covers "{" at byte 23, so
  // the end record is looked for at byte 24.
  const Case cases[] = {
      {"header record type", [](EnvelopeParts& p) { p.header[0] = 0x01; }, "serialization header record (0x00)"},
      {"root id", [](EnvelopeParts& p) { p.header[1] = 2; }, "root object id 2, expected 1"},
      {"header id", [](EnvelopeParts& p) { p.header[5] = 0; }, "header id -256, expected -1"},
      {"major version", [](EnvelopeParts& p) { p.header[9] = 2; }, "major version 2, expected 1"},
      {"minor version", [](EnvelopeParts& p) { p.header[16] = 0x01; }, "minor version 16777216, expected 0"},
      {"string record type", [](EnvelopeParts& p) { p.record[0] = 0x05; }, "string record (0x06) at byte 17, found 0x05"},
      {"string object id", [](EnvelopeParts& p) { p.record[1] = 3; }, "object id 3"},
      {"six-byte length", [](EnvelopeParts& p) { p.length = Bytes({0x82, 0x80, 0x80, 0x80, 0x80, 0x00}); },
       "runs past 5 bytes"},
      {"length over 31 bits", [](EnvelopeParts& p) { p.length = Bytes({0x80, 0x80, 0x80, 0x80, 0x08}); },
       "length 2147483648 is beyond"},
      {"largest 35-bit length", [](EnvelopeParts& p) { p.length = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}); },
       "is beyond"},
      {"length past the end", [](EnvelopeParts& p) { p.length = Bytes({0x04}); }, "runs past the end of the file"},
      {"huge length past the end", [](EnvelopeParts& p) { p.length = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}); },
       "runs past the end of the file"},
      {"length one short", [](EnvelopeParts& p) { p.length = Bytes({0x01}); }, "message-end record (0x0B) at byte 24"},
      {"no end record", [](EnvelopeParts& p) { p.end.clear(); }, "without the message-end record"},
      {"wrong end record", [](EnvelopeParts& p) { p.end = Bytes({0x0C}); }, "found 0x0C"},
      {"trailing byte", [](EnvelopeParts& p) { p.end += '\0'; }, "1 unexpected bytes after"},
      {"second envelope appended", [](EnvelopeParts& p) { p.end += EnvelopeParts().Join(); }, "unexpected bytes"},
      {"text with a stray continuation byte", [](EnvelopeParts& p) { p.text = "{\x80}"; p.length = "\x03"; },
       "not valid UTF-8 at byte 24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so one case's damage does not carry into the next.
    EnvelopeParts parts;
    c.spoil(parts);
    std::string error;
    EXPECT_EQ(SetupFileEnvelope::Decode(parts.Join(), &error), std::nullopt);
    // Looks for a part of the message only, and prints the whole of it on failure.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_EQ(SetupFileEnvelope::Decode(""), std::nullopt);
}

TEST_F(SetupFileEnvelopeTest, OnlyWellFormedUtf8IsAccepted) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  };
  // Several entries are neighbours across a limit: F4 8F BF BF is U+10FFFF and F4 90 80 80 the
  // first value past it, and ED 9F BF is U+D7FF, right before the surrogate ED A0 80. The overlong
  // entries spell a slash, 0x2F, in two, three and four bytes.
  const Case cases[] = {
      {"two-byte", "\xC3\xA9", true},
      {"last before surrogates", "\xED\x9F\xBF", true},
      {"last of the plane", "\xEF\xBF\xBF", true},
      {"last code point", "\xF4\x8F\xBF\xBF", true},
      {"lone continuation", "\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"overlong four-byte", "\xF0\x80\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead F5", "\xF5\x80\x80\x80", false},
      {"cut before the end", "ab\xE2\x82", false},
      {"missing continuation", "\xE2\x28\xA1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // Encode wraps the malformed texts too, with a correct length, so the refusal has to come from
    // Decode's check of the text.
    const auto decoded = SetupFileEnvelope::Decode(SetupFileEnvelope::Encode(c.text), &error);
    EXPECT_EQ(decoded.has_value(), c.valid) << error;
  }
}

TEST_F(SetupFileEnvelopeTest, RejectionIsLoggedWhenTheCallerTakesNoReason) {
  // Two bytes end inside the header. With no string to take the reason, it is logged as a warning.
  EXPECT_EQ(SetupFileEnvelope::Decode(Bytes({0x00, 0x01})), std::nullopt);
  ASSERT_FALSE(engine::Log::Entries().empty());
  const auto& line = engine::Log::Entries().back();
  EXPECT_EQ(line.level, engine::LogLevel::Warning);
  EXPECT_NE(line.text.find("cut short"), std::string::npos) << line.text;

  // Cleared so that the check below sees only what the second call logs.
  engine::Log::Clear();
  std::string error;
  EXPECT_EQ(SetupFileEnvelope::Decode(Bytes({0x00, 0x01}), &error), std::nullopt);
  EXPECT_TRUE(engine::Log::Entries().empty()) << "the caller reports it, with the file's name";
}

}  // namespace
}  // namespace app
