// Results read aloud: with "Speak results" on, each tool's result is spoken
// once, when it shows, in the interface language; the ball keeps its own
// switch; with the switch off nothing is read. Driven through the binary with
// a fixed seed, so every run draws the same results.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/ComfortSettings.hpp"
#include "engine/storage/SqlitePreferences.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

struct Phone {
  test::ScratchFolder scratch;
  std::filesystem::path data = scratch.path / "data";

  explicit Phone(bool speakResults) {
    std::filesystem::create_directories(data / "preferences");
    engine::SqlitePreferences stored(data / "preferences" / "preferences.db");
    stored.SetInt(app::ComfortSettings::SPEAK_RESULTS_KEY, speakResults ? 1 : 0);
  }
  // Runs `script` and dumps at `end`.
  nlohmann::json Run(const std::string& script, double end, const std::string& language) {
    scratch.Write("run.txt", script + std::to_string(end) + " dump " + (scratch.path / "end.json").string() + "\n");
    const auto run = test::BinaryRun::Of("--headless --seed 1 --platform android --device-language " + language +
                                         " --data-dir '" + data.string() + "' --script '" +
                                         (scratch.path / "run.txt").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return nlohmann::json::parse(scratch.Read("end.json"));
  }
};

struct ToolCase {
  const char* tool;
  std::string script;
  double end;
  const char* english;
  const char* russian;
};

const std::vector<ToolCase>& Cases() {
  static const std::vector<ToolCase> cases = {
      {"coin", "0.5 tap _coinButton\n1 tap CoinManagerDialog/_play\n", 4.5, "One", "Единица"},
      {"roulette", "0.5 tap _rouletteButton\n1 tap RouletteDialog/**/_startButton\n", 7.5, "No", "Нет"},
      {"fingers",
       "0.5 tap _fingersButton\n1 touch-down 0 0.2 0.4\n1 touch-down 1 0.5 0.4\n1 touch-down 2 0.8 0.4\n"
       "1.5 tap _startButton\n",
       8.5, "The third finger placed", "Третий положенный палец"},
      // A negative number is read as one, in words.
      {"number",
       "0.3 tap BallMenu/_randomButton\n0.5 clear minNumberText\n0.5 type minNumberText -7\n"
       "0.5 clear maxNumberText\n0.5 type maxNumberText -3\n1 tap _generateButton\n",
       3, "minus three", "минус три"},
  };
  return cases;
}

TEST(SpokenResultScenario, EachToolsResultIsSpokenOnceInTheInterfaceLanguage) {
  for (const ToolCase& c : Cases()) {
    for (const auto& [language, locale, text] :
         {std::tuple{"English", "en-EN", c.english}, std::tuple{"Russian", "ru-RU", c.russian}}) {
      Phone phone(true);
      const nlohmann::json dump = phone.Run(c.script, c.end, language);
      const auto& speech = dump["speech"];
      ASSERT_EQ(speech.size(), 1u) << c.tool << " in " << language << ": " << speech.dump();
      EXPECT_EQ(speech[0]["text"], std::string(text)) << c.tool << " in " << language;
      EXPECT_EQ(speech[0]["locale"], locale) << c.tool << " in " << language;
    }
  }
}

TEST(SpokenResultScenario, NothingIsSpokenWhileTheSwitchIsOff) {
  for (const ToolCase& c : Cases()) {
    Phone phone(false);
    const nlohmann::json dump = phone.Run(c.script, c.end, "English");
    EXPECT_TRUE(dump["speech"].empty()) << c.tool << ": " << dump["speech"].dump();
  }
}

// The ball speaks through its own switch, on by default: the app's switch
// must not make it speak twice.
TEST(SpokenResultScenario, TheBallSpeaksItsAnswerOnceWithTheSwitchOn) {
  Phone phone(true);
  const nlohmann::json dump = phone.Run("1 tap BallObject/**/_button\n", 5, "English");
  ASSERT_EQ(dump["speech"].size(), 1u) << dump["speech"].dump();
}

}  // namespace
