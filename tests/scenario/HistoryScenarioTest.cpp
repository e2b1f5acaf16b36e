// Each tool's history driven through the black-box interface: results shown,
// the app quit and started again on the same data folder, the clock button
// and the sheet it opens.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

// Runs of the app on a phone, one after another on one data folder.
struct Phone {
  test::ScratchFolder scratch;
  int runs = 0;

  // "DUMP name" lines become dumps to name.json.
  test::BinaryRun Run(const std::string& script) {
    const std::string name = "run" + std::to_string(runs++) + ".txt";
    scratch.Write(name, test::ExpandScript(script, scratch.path));
    return test::BinaryRun::Of("--headless --seed " + std::to_string(runs) +
                               " --device-language English --platform android --data-dir '" +
                               (scratch.path / "data").string() + "' --script '" + (scratch.path / name).string() + "'");
  }
  nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(scratch.Read(name + ".json")); }
};

// The results a tool's sheet lists, newest first, and whether it says it has none.
struct Sheet {
  std::vector<std::string> results;
  std::vector<std::string> times;
  bool saysEmpty = false;
};

Sheet SheetOf(const nlohmann::json& dump, const std::string& tool) {
  Sheet sheet;
  const std::string prefix = "/" + tool + "/HistorySheet/";
  for (const auto& object : dump["objects"]) {
    const std::string path = object["path"];
    if (path.find(prefix) == std::string::npos || !object.value("active", true)) continue;
    if (path.find("/HistoryRow[") != std::string::npos && object.contains("text")) {
      if (path.ends_with("/Result")) sheet.results.push_back(object["text"]);
      if (path.ends_with("/When")) sheet.times.push_back(object["text"]);
    }
    if (path.ends_with("/_emptyText")) sheet.saysEmpty = true;
  }
  return sheet;
}

std::string At(double t) { return std::to_string(t); }

// Bounds typed as a user would: the field emptied, then the digits.
std::string Bounds(double t, const std::string& min, const std::string& max) {
  return At(t) + " clear minNumberText\n" + At(t) + " type minNumberText " + min + "\n" + At(t) +
         " clear maxNumberText\n" + At(t) + " type maxNumberText " + max + "\n";
}

// One number from 50 to 60, then 100 from 1 to 6: the first is the one a full
// history lets go. The second run only looks, after a restart.
TEST(HistoryScenario, TheNumbersHistoryOutlivesARestartAndKeepsTheNewestHundred) {
  Phone phone;
  std::string script = "0.2 tap BallMenu/_randomButton\n" + Bounds(0.4, "50", "60") + "0.5 tap _generateButton\n" +
                       "1.5 tap RandomNumberManager/_historyButton\n1.7 DUMP one\n1.8 tap HistorySheet/**/_closeButton\n" +
                       Bounds(2, "1", "6");
  double t = 2.2;
  for (int i = 0; i < 100; ++i, t += 1.0) script += At(t) + " tap _generateButton\n";
  script += At(t + 1) + " quit\n";
  const auto first = phone.Run(script);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const Sheet one = SheetOf(phone.Dump("one"), "RandomNumberManager");
  ASSERT_EQ(one.results.size(), 1u) << first.output;
  EXPECT_NE(one.results[0].find(" (from 50 to 60)"), std::string::npos) << one.results[0];
  EXPECT_FALSE(one.saysEmpty);
  ASSERT_EQ(one.times.size(), 1u);
  EXPECT_EQ(one.times[0].size(), std::string("2026-12-25 07:05").size()) << one.times[0];

  const auto second = phone.Run("0.2 tap BallMenu/_randomButton\n0.5 tap RandomNumberManager/_historyButton\n"
                                "0.7 DUMP after\n0.8 quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const Sheet after = SheetOf(phone.Dump("after"), "RandomNumberManager");
  ASSERT_EQ(after.results.size(), 100u);
  for (const std::string& result : after.results) EXPECT_NE(result.find("(from 1 to 6)"), std::string::npos) << result;
}

// Each tool lists only its own results; clearing one leaves the others, and
// the clearing holds after a restart.
TEST(HistoryScenario, EachToolKeepsItsOwnHistoryAndClearsItAlone) {
  Phone phone;
  const auto first = phone.Run(
      "0.5 tap _coinButton\n1 tap CoinManagerDialog/_play\n5 tap _rouletteButton\n5.5 tap RouletteDialog/**/_startButton\n"
      "12 tap RouletteDialog/_historyButton\n12.3 DUMP wheel\n12.4 tap RouletteDialog/**/_clearButton\n12.6 DUMP cleared\n"
      "12.8 tap RouletteDialog/**/_closeButton\n13 tap _coinButton\n13.5 tap CoinManagerDialog/_historyButton\n"
      "13.8 DUMP coin\n14 quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const Sheet wheel = SheetOf(phone.Dump("wheel"), "RouletteDialog");
  ASSERT_EQ(wheel.results.size(), 1u);
  EXPECT_NE(wheel.results[0].find(": "), std::string::npos) << "the wheel's name and its winner: " << wheel.results[0];
  const Sheet cleared = SheetOf(phone.Dump("cleared"), "RouletteDialog");
  EXPECT_TRUE(cleared.results.empty());
  EXPECT_TRUE(cleared.saysEmpty);
  const Sheet coin = SheetOf(phone.Dump("coin"), "CoinManagerDialog");
  ASSERT_EQ(coin.results.size(), 1u);
  EXPECT_FALSE(coin.results[0].empty());

  const auto second = phone.Run("0.5 tap _rouletteButton\n1 tap RouletteDialog/_historyButton\n1.3 DUMP wheel\n"
                                "1.5 quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(SheetOf(phone.Dump("wheel"), "RouletteDialog").results.empty());
}

// What a history database holds after a kill: whether SQLite finds it sound,
// and how many numbers it remembers.
struct Stored {
  std::string integrity;
  int numbers = -1;
};

Stored Inspect(const std::filesystem::path& file) {
  Stored stored;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    const auto query = [db](const char* sql, auto&& read) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        read(statement);
      sqlite3_finalize(statement);
    };
    query("PRAGMA integrity_check", [&](sqlite3_stmt* row) {
      stored.integrity = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    });
    query("SELECT count(*) FROM records WHERE list = 'history.number'",
          [&](sqlite3_stmt* row) { stored.numbers = sqlite3_column_int(row, 0); });
  }
  sqlite3_close(db);
  return stored;
}

// Killed with SIGKILL at moments spread over its drawing, round after round
// on one data folder: the database stays sound, what one round remembered the
// next still has, and the sheet shows it after the last kill.
TEST(HistoryScenario, KillsAtAnyMomentLoseNoRememberedResult) {
  Phone phone;
  std::string script = "0.2 tap BallMenu/_randomButton\n";
  // Far more than a round lives to see: headless time runs ahead of the clock,
  // so the run ends only at a time no machine reaches before the kill.
  for (int i = 0; i < 3000; ++i) script += At(0.5 + 0.1 * i) + " tap _generateButton\n";
  const std::string run = phone.scratch.Write("draws.txt", script + "1000000 quit\n");
  const std::filesystem::path db = phone.scratch.path / "data" / "preferences" / "preferences.db";
  int remembered = 0;
  for (const char* after : {"0.4", "0.9", "1.3", "0.6", "1.7", "1.1"}) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL " + std::string(after) +
                                " '" + std::string(ORBALIS_BINARY) + "' --headless --seed 1 --data-dir '" +
                                (phone.scratch.path / "data").string() + "' --script '" + run + "' >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0) << "killed after " << after << " s, not run to its end";
    const Stored stored = Inspect(db);
    EXPECT_EQ(stored.integrity, "ok") << "killed after " << after << " s";
    EXPECT_GE(stored.numbers, remembered) << "killed after " << after << " s";
    remembered = stored.numbers;
  }
  ASSERT_GT(remembered, 0);
  const auto look = phone.Run("0.2 tap BallMenu/_randomButton\n0.5 tap RandomNumberManager/_historyButton\n"
                              "0.7 DUMP after\n0.8 quit\n");
  ASSERT_EQ(look.exitCode, 0) << look.output;
  EXPECT_EQ(SheetOf(phone.Dump("after"), "RandomNumberManager").results.size(),
            static_cast<std::size_t>(std::min(remembered, 100)));
}

}  // namespace
