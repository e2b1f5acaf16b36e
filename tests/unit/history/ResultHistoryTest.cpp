// What the history keeps of each tool's result, and how it reads back what it
// kept: newest first, bounded, and past records it cannot read.
#include <gtest/gtest.h>

#include <string>

#include "app/core/ShownResult.hpp"
#include "app/history/HistoryEntry.hpp"
#include "app/history/ResultHistory.hpp"
#include "engine/storage/MemoryPreferences.hpp"

namespace {

using app::HistoryEntry;
using app::ResultHistory;
using app::ShownResult;

// Fills in only the tool and the text. Fields that belong to one tool, such as min or wheel, keep
// their defaults until a test sets them.
ShownResult Result(const char* tool, const std::string& text) {
  ShownResult result;
  result.tool = tool;
  result.text = text;
  return result;
}

TEST(ResultHistory, EachToolKeepsWhatItKnewBesideTheText) {
  ShownResult number = Result(ShownResult::kNumber, "-7");
  number.min = -10;
  number.max = -1;
  ShownResult wheel = Result(ShownResult::kRoulette, "Pizza");
  wheel.wheel = "Lunch \xC3";  // a name cut inside a character
  ShownResult finger = Result(ShownResult::kFingers, "The second finger placed");
  finger.place = 2;
  finger.count = 4;
  engine::MemoryPreferences prefs;
  // All four go into the same preferences with the same time, so the single entry found for each
  // tool below also shows that the tools' lists are kept apart.
  for (const ShownResult& result : {number, wheel, finger, Result(ShownResult::kCoin, "Heads")})
    ResultHistory::Remember(prefs, HistoryEntry::Of(result, 1700000000));

  const auto numbers = ResultHistory::Load(prefs, ShownResult::kNumber);
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].text, "-7");
  EXPECT_EQ(numbers[0].min, -10);
  EXPECT_EQ(numbers[0].max, -1);
  EXPECT_EQ(numbers[0].time, 1700000000);
  const auto wheels = ResultHistory::Load(prefs, ShownResult::kRoulette);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].text, "Pizza");
  // rfind with position 0 is a test for a prefix. It leaves open what stands in for the broken
  // byte and asks only that the readable part before it survives.
  EXPECT_EQ(wheels[0].wheel.rfind("Lunch ", 0), 0u) << "kept, its broken byte replaced";
  const auto fingers = ResultHistory::Load(prefs, ShownResult::kFingers);
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_EQ(fingers[0].place, 2);
  EXPECT_EQ(fingers[0].count, 4);
  EXPECT_EQ(ResultHistory::Load(prefs, ShownResult::kCoin).size(), 1u);
  // A tool with nothing remembered loads as an empty list.
  EXPECT_TRUE(ResultHistory::Load(prefs, ShownResult::kBall).empty());
}

TEST(ResultHistory, ReadsNewestFirstKeepsAHundredAndSkipsWhatItCannotRead) {
  engine::MemoryPreferences prefs;
  for (const char* unreadable : {"", "not json", "[1,2]", "{\"text\":5}", "{\"value\":1}"})
    prefs.AppendRecord("history.coin", {1, unreadable}, ResultHistory::kKeep);
  // The texts run from "0" to "119" and the times from 100 to 219, so each text tells how old its
  // entry is.
  for (int i = 0; i < 120; ++i)
    ResultHistory::Remember(prefs, HistoryEntry::Of(Result(ShownResult::kCoin, std::to_string(i)), 100 + i));

  const auto coins = ResultHistory::Load(prefs, ShownResult::kCoin);
  // Of 120 results the newest hundred are 119 down to 20, so the front is "119", the back is "20"
  // and the oldest twenty are gone.
  ASSERT_EQ(coins.size(), ResultHistory::kKeep);
  EXPECT_EQ(coins.front().text, "119");
  EXPECT_EQ(coins.back().text, "20");

  // Empties the coin list, so that the size of one below counts nothing but the record written
  // next.
  ResultHistory::Clear(prefs, ShownResult::kCoin);
  // Written directly under the tool's key, because an entry made through HistoryEntry could not
  // hold a string in min.
  prefs.AppendRecord("history.coin", {1, "{\"text\":\"Tails\",\"min\":\"x\"}"}, ResultHistory::kKeep);
  const auto odd = ResultHistory::Load(prefs, ShownResult::kCoin);
  ASSERT_EQ(odd.size(), 1u) << "a stray field of the wrong kind reads as its default";
  EXPECT_EQ(odd[0].text, "Tails");
  EXPECT_EQ(odd[0].min, 0);
}

}  // namespace
