/*
 * Checks a key-value store that keeps long integers as decimal text in the engine's preferences.
 * The tests write through the store and often read the preferences directly, which shows the
 * stored form as well as the value read back. SetUp runs LoadMain before store() dereferences the
 * pointer it gets from Context.
 */
#include <gtest/gtest.h>

#include "app/core/SimpleDataHandler.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

class SimpleDataHandlerTest : public test::AppFixture {
 protected:
  void SetUp() override { LoadMain(); }
  app::SimpleDataHandler& store() { return *app::Context::SimpleDataHandler(); }
};

TEST_F(SimpleDataHandlerTest, LongsLiveAsDecimalTextAndBadTextReadsZero) {
  struct Case {
    const char* stored;  // nullptr: absent
    std::int64_t read;
  };
  // Spaces around a number are accepted, but trailing letters spoil all of it. One past the 64-bit
  // maximum reads as 0 and is not clamped.
  for (const Case& c : {Case{nullptr, 0}, Case{"abc", 0}, Case{"41", 41}, Case{"-5", -5}, Case{"", 0},
                        Case{" 12 ", 12}, Case{"12abc", 0}, Case{"9223372036854775807", INT64_MAX},
                        Case{"9223372036854775808", 0}, Case{"1.5", 0}}) {
    engine.preferences().DeleteKey("k");
    if (c.stored) store().SetString("k", c.stored);
    EXPECT_EQ(store().GetLong("k"), c.read) << (c.stored ? c.stored : "(absent)");
  }
}

TEST_F(SimpleDataHandlerTest, AppendLongStartsAfreshFromAbsentOrBadText) {
  struct Case {
    const char* stored;
    const char* after;
  };
  // Bad text counts as 0 and is overwritten: "abc" plus 1 leaves "1".
  for (const Case& c : {Case{nullptr, "1"}, Case{"41", "42"}, Case{"abc", "1"}, Case{"-1", "0"}}) {
    engine.preferences().DeleteKey("counter");
    if (c.stored) store().SetString("counter", c.stored);
    store().AppendLong("counter", 1);
    EXPECT_EQ(engine.preferences().GetString("counter"), c.after) << (c.stored ? c.stored : "(absent)");
  }
  // Relies on the last case above, which left "0" behind: 0 + 5 gives 5. Reordering the cases
  // changes this result.
  EXPECT_EQ(store().AppendLong("counter", 5), 5);
}

TEST_F(SimpleDataHandlerTest, SetLongWritesItsDecimalText) {
  store().SetLong("k", -5);
  EXPECT_EQ(engine.preferences().GetString("k"), "-5");
  EXPECT_EQ(store().GetLong("k"), -5);
  store().SetInt("i", 7);
  EXPECT_EQ(store().GetInt("i"), 7);
  EXPECT_EQ(store().GetString("i"), "") << "an integer key read as text is absent";
  EXPECT_EQ(store().GetInt("missing"), 0);
}

}  // namespace
