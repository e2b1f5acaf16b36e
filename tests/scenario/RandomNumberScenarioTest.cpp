// The random number tool driven through the black-box interface: fields
// typed into, the generate button tapped, what the display, the speaker and
// the vibrator then do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

using ::testing::ElementsAre;

// Tests compare this counter as a string: "1" after one accepted press, "2" after two. A refused
// press leaves the key out of the saved preferences altogether.
constexpr const char* kTries = "AnalyticsUtils.TRIES_PER_SESSION_RANDOM_NUMBER";

// A run of the app on a phone, opened on the random number tool at 0.2 s.
struct ToolRun {
  // Each ToolRun owns its folder, so saved counters start from nothing and a try count of "1"
  // means this run's own press. The folder must live as long as the dumps are read, because Dump
  // opens files in it.
  test::ScratchFolder scratch;
  // The constructor asserts nothing, so each test checks exitCode before it reads a dump: a run
  // that failed may have left no JSON to parse.
  test::BinaryRun result;

  // "DUMP name" lines become dumps to name.json.
  explicit ToolRun(const std::string& script, const std::string& flags = "--platform android") {
    // The opening tap is put in front of the caller's script, so the times given there should come
    // after 0.2. The file is written before the binary starts, since its path is passed on the
    // command line.
    scratch.Write("run.txt", "0.2 tap BallMenu/_randomButton\n" + test::ExpandScript(script, scratch.path));
    result = test::BinaryRun::Of("--headless --seed 1 --device-language English " + flags + " --data-dir '" +
                                 (scratch.path / "data").string() + "' --script '" +
                                 (scratch.path / "run.txt").string() + "'");
  }
  nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(scratch.Read(name + ".json")); }
};

// Takes the first text object whose path both passes through the tool and ends in the display's
// name. The fallback text matches no expected message or number pattern, and std::stoi throws on
// it, so a missing display fails the test instead of passing as a value.
std::string Display(const nlohmann::json& dump) {
  for (const auto& object : dump["objects"]) {
    const std::string path = object["path"];
    if (path.find("/RandomNumberManager/") != std::string::npos && path.ends_with("/generateNumberText") &&
        object.contains("text"))
      return object["text"];
  }
  return "<no display>";
}

// Keeps the dump's order, which lets a test subtract the times of neighbouring presses. The
// entries are copies, so the result stays valid when the dump passed in is a temporary.
std::vector<nlohmann::json> PressSounds(const nlohmann::json& dump) {
  std::vector<nlohmann::json> found;
  for (const auto& sound : dump["sounds"])
    if (sound["clip"] == "15850") found.push_back(sound);
  return found;
}

using test::Vibrations;

// Bounds typed as a user would: the field emptied, then the digits.
std::string Bounds(double at, const std::string& min, const std::string& max) {
  // All four steps carry the same time and rely on running in the order written: each field has to
  // be cleared before its new digits arrive.
  const std::string t = std::to_string(at);
  return t + " clear minNumberText\n" + t + " type minNumberText " + min + "\n" + t + " clear maxNumberText\n" + t +
         " type maxNumberText " + max + "\n";
}

TEST(RandomNumberScenario, APressWithOneToSixCountsUpToANumberFromOneToSix) {
  ToolRun run("0.4 DUMP rest\n" + Bounds(0.5, "1", "6") +
          "0.6 tap _generateButton\n0.65 DUMP counting\n1.0 DUMP drawn\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(Display(run.Dump("rest")), "0");
  const std::string counting = Display(run.Dump("counting"));
  const std::string drawn = Display(run.Dump("drawn"));
  // The pattern is asserted before std::stoi sees the text, so an error message on the display
  // gives a readable failure and not an exception.
  ASSERT_THAT(drawn, ::testing::MatchesRegex("[1-6]"));
  // Read 0.05 s after the press, the display is still climbing from the lower bound, so it may
  // equal the final number but never pass it.
  EXPECT_LE(std::stoi(counting), std::stoi(drawn)) << "on its way up from 1";
  EXPECT_GE(std::stoi(counting), 1);
  EXPECT_EQ(run.Dump("drawn")["prefs"][kTries], "1");
}

TEST(RandomNumberScenario, AClearedFieldShowsTheMessageAtOnceAndItStaysUntilTheNextPress) {
  // The cleared field is refilled at 0.6, yet the dump at 1.5 must still show the message: only
  // the press at 1.6 may replace it. The lower bound is never typed here, so the draw uses the one
  // the tool starts with.
  ToolRun run("0.5 clear maxNumberText\n0.55 DUMP cleared\n0.6 type maxNumberText 50\n1.5 DUMP refilled\n"
          "1.6 tap _generateButton\n3.0 DUMP drawn\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(Display(run.Dump("cleared")), "Enter both numbers");
  EXPECT_EQ(Display(run.Dump("refilled")), "Enter both numbers");
  EXPECT_THAT(run.Dump("refilled")["sounds"], ::testing::IsEmpty()) << "no press yet, no sound";
  const std::string drawn = Display(run.Dump("drawn"));
  ASSERT_THAT(drawn, ::testing::MatchesRegex("[0-9]+"));
  EXPECT_GE(std::stoi(drawn), 1);
  EXPECT_LE(std::stoi(drawn), 50);
}

TEST(RandomNumberScenario, MisorderedBoundsShowTheirMessageAndDrawNothing) {
  // Two refusals in one run: 10 above 3, then -5 against -5, which shows that equal bounds are
  // refused too.
  ToolRun run(Bounds(0.5, "10", "3") + "0.6 tap _generateButton\n0.7 DUMP refused\n" + Bounds(0.8, "-5", "-5") +
          "0.9 tap _generateButton\n1.0 DUMP equal\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  for (const char* name : {"refused", "equal"}) {
    const auto dump = run.Dump(name);
    EXPECT_EQ(Display(dump), "Min must be less than max") << name;
    EXPECT_TRUE(PressSounds(dump).empty()) << name;
    // The dump is const, and reading a missing key with operator[] on a const JSON object is
    // undefined, so absence is tested with contains.
    EXPECT_FALSE(dump["prefs"].contains(kTries)) << name;
  }
}

TEST(RandomNumberScenario, TwoQuickPressesRestartTheCountAndCountTwoTries) {
  ToolRun run(Bounds(0.5, "1", "1000") + "0.6 tap _generateButton\n1.0 DUMP first\n1.01 tap _generateButton\n"
          "1.05 DUMP restarted\n2.5 DUMP drawn\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  const int first = std::stoi(Display(run.Dump("first")));
  // Taken 0.04 s after the second press. If that press draws 600, the limit below is 1 + 600 / 20
  // = 31; for a draw under 20 the division gives 0, and max still leaves room for one step.
  const int restarted = std::stoi(Display(run.Dump("restarted")));
  const int second = std::stoi(Display(run.Dump("drawn")));
  EXPECT_GT(first, 1) << "on its way up";
  // Two or three frames of a run from 1 of a second at most (at 20 a second at least).
  EXPECT_LE(restarted, 1 + std::max(1, second / 20)) << "back near the lower bound";
  const auto drawn = run.Dump("drawn");
  EXPECT_EQ(drawn["prefs"][kTries], "2");
  const auto sounds = PressSounds(drawn);
  ASSERT_EQ(sounds.size(), 2u);
  for (const auto& sound : sounds) {
    EXPECT_EQ(sound["group"], "SFX");
    EXPECT_NEAR(sound["volume"].get<double>(), 0.2, 1e-6);
    EXPECT_NEAR(sound["position"].get<double>(), 8.0, 1e-3) << "played from 8 s into the clip";
  }
  // The presses are at 0.6 and 1.01, hence 0.41 s apart, with 0.02 s of slack either way.
  EXPECT_NEAR(sounds[1]["t"].get<double>() - sounds[0]["t"].get<double>(), 0.41, 0.02);
  EXPECT_THAT(Vibrations(drawn), ElementsAre(30, 30));
}

TEST(RandomNumberScenario, OnlyAPhoneVibrates) {
  ToolRun run(Bounds(0.5, "1", "6") + "0.6 tap _generateButton\n1.0 DUMP drawn\n", "--platform desktop");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_TRUE(Vibrations(run.Dump("drawn")).empty());
  // The sound proves the press was accepted, so the empty vibration list comes from the platform
  // and not from a press that did nothing.
  EXPECT_EQ(PressSounds(run.Dump("drawn")).size(), 1u);
}

TEST(RandomNumberScenario, ALanguageChangedAfterAnErrorTranslatesItButLeavesALaterDrawAlone) {
  // The run starts in English, and each tap on the language button moves one language on: first
  // Russian, then German.
  ToolRun run("0.5 clear minNumberText\n0.6 DUMP english\n"
          "0.7 tap BallMenu/_settingsButton\n0.9 tap _nextLangBtn\n1.0 tap SettingsManagerDialog/**/_closeButton\n"
          "1.4 DUMP russian\n1.5 type minNumberText 1\n1.6 tap _generateButton\n2.8 DUMP drawn\n"
          "2.9 tap BallMenu/_settingsButton\n3.1 tap _nextLangBtn\n3.2 tap SettingsManagerDialog/**/_closeButton\n"
          "3.6 DUMP german\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(Display(run.Dump("english")), "Enter both numbers");
  EXPECT_EQ(Display(run.Dump("russian")), "Введите оба числа");
  const std::string drawn = Display(run.Dump("drawn"));
  ASSERT_THAT(drawn, ::testing::MatchesRegex("[0-9]+"));
  // Confirms that the second switch took effect; without it an unchanged number would prove
  // nothing.
  EXPECT_EQ(run.Dump("german")["prefs"]["Localization_Language"], "German");
  EXPECT_EQ(Display(run.Dump("german")), drawn) << "the old message's key went with the accepted press";
}

TEST(RandomNumberScenario, ALoneMinusMakesThePressDoNothingAndLogsNothingAlarming) {
  ToolRun run("0.5 clear minNumberText\n0.5 type minNumberText -\n0.6 tap _generateButton\n0.7 DUMP pressed\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  const auto dump = run.Dump("pressed");
  // The resting "0" stays: a lone minus counts neither as an empty field, which would bring up a
  // message, nor as a number to draw from.
  EXPECT_EQ(Display(dump), "0");
  EXPECT_TRUE(PressSounds(dump).empty());
  for (const auto& line : dump["log"]) {
    // Only warnings and errors that mention the tool fail the test; other lines in the log are let
    // through.
    if (line["level"] == "warning" || line["level"] == "error") {
      EXPECT_THAT(line["text"].get<std::string>(), ::testing::Not(::testing::HasSubstr("RandomNumber")));
    }
  }
}

}  // namespace
