// Calm motion: with "Reduce motion" on, every tool gives the same result for
// the same seed and fingers as with full motion, counts it the same, and shows
// it sooner. The result is read from what is spoken when it shows, so the
// time it showed comes with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/ComfortSettings.hpp"
#include "engine/storage/SqlitePreferences.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

struct Outcome {
  std::string text;
  // Stays at -1 when the run did not speak exactly one result.
  double shownAt = -1;
  nlohmann::json counters;
};

// Plays one tool's script in a new data folder with spoken results switched on, then dumps the
// state at 10 s. The script must end in a newline, because the dump step is appended to it, and
// the result must have shown by then.
Outcome RunTool(const std::string& script, bool reduceMotion) {
  test::ScratchFolder scratch;
  const std::filesystem::path data = scratch.path / "data";
  std::filesystem::create_directories(data / "preferences");
  {
    // The inner scope closes the database before the app starts and opens the same file.
    engine::SqlitePreferences stored(data / "preferences" / "preferences.db");
    stored.SetInt(app::ComfortSettings::SPEAK_RESULTS_KEY, 1);
    stored.SetInt(app::ComfortSettings::REDUCE_MOTION_KEY, reduceMotion ? 1 : 0);
  }
  scratch.Write("run.txt", script + "10 dump " + (scratch.path / "end.json").string() + "\n");
  const auto run = test::BinaryRun::Of("--headless --seed 1 --platform android --data-dir '" + data.string() +
                                       "' --script '" + (scratch.path / "run.txt").string() + "'");
  // A fatal ASSERT needs a function returning void, so a bad exit is recorded here and the
  // function carries on.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json dump = nlohmann::json::parse(scratch.Read("end.json"));
  Outcome outcome;
  // Only these counters are compared. The reduce-motion setting is itself a preference and differs
  // between the two runs, so comparing all preferences would fail.
  for (const auto& [key, value] : dump["prefs"].items())
    if (key.starts_with("AnalyticsUtils.")) outcome.counters[key] = value;
  if (dump["speech"].size() != 1u) {
    ADD_FAILURE() << "one result expected: " << dump["speech"].dump();
    return outcome;
  }
  outcome.text = dump["speech"][0]["text"];
  outcome.shownAt = dump["speech"][0]["t"];
  return outcome;
}

TEST(ReducedMotionScenario, EveryToolGivesTheSameResultSooner) {
  const struct {
    const char* tool;
    std::string script;
    // Must match the time of the script's last tap, the one that starts the draw; the waits are
    // measured from it.
    double pressedAt;
  } cases[] = {
      {"ball", "1 tap BallObject/**/_button\n", 1},
      {"coin", "0.5 tap _coinButton\n1 tap CoinManagerDialog/_play\n", 1},
      {"roulette", "0.5 tap _rouletteButton\n1 tap RouletteDialog/**/_startButton\n", 1},
      {"fingers",
       "0.5 tap _fingersButton\n1 touch-down 0 0.2 0.4\n1 touch-down 1 0.5 0.4\n1 touch-down 2 0.8 0.4\n"
       "1 touch-down 3 0.5 0.6\n1.5 tap _startButton\n",
       1.5},
      {"number",
       "0.3 tap BallMenu/_randomButton\n0.5 clear minNumberText\n0.5 type minNumberText 1\n"
       "0.5 clear maxNumberText\n0.5 type maxNumberText 900\n1 tap _generateButton\n",
       1},
  };
  for (const auto& c : cases) {
    const Outcome full = RunTool(c.script, false);
    const Outcome calm = RunTool(c.script, true);
    EXPECT_FALSE(full.text.empty()) << c.tool;
    EXPECT_EQ(calm.text, full.text) << c.tool;
    EXPECT_EQ(calm.counters, full.counters) << c.tool;
    // Both waits leave out the time before the press, which would blur the ratio. For instance, a
    // press at 1 s with the full result at 3 s is a wait of 2 s, so the calm one must show before
    // 2.2 s.
    EXPECT_LT(calm.shownAt - c.pressedAt, 0.6 * (full.shownAt - c.pressedAt))
        << c.tool << ": calm " << calm.shownAt << " s, full " << full.shownAt << " s";
  }
}

}  // namespace
