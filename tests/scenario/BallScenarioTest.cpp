// The answer ball driven through the black-box interface: taps, shakes and
// the voice, on a phone, with a fixed seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ball/BallAnswerSetup.hpp"
#include "app/ball/BallUtils.hpp"
#include "engine/core/Engine.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/SqlitePreferences.hpp"
#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

const std::string kSpokenSentence =
    std::string(ORBALIS_GENERATED_ASSETS_DIR) + "/../fixtures/audio/spoken_sentence.wav";

using test::ExpandScript;
using test::Translations;

// A phone whose app has run before: stored preferences and, when given, an answers file.
struct Phone {
  // Must stay declared before data, whose initializer reads scratch.path; members are initialized
  // in declaration order.
  test::ScratchFolder scratch;
  std::filesystem::path data = scratch.path / "data";

  // Writes straight into the folder that Run later passes as --data-dir, so the binary starts on
  // these values. The folder and the preferences database are prepared even when prefs is empty.
  explicit Phone(const std::vector<std::pair<const char*, int>>& prefs,
                 const std::vector<std::string>& answers = {}) {
    std::filesystem::create_directories(data / "preferences");
    engine::SqlitePreferences stored(data / "preferences" / "preferences.db");
    for (const auto& [key, value] : prefs) stored.SetInt(key, value);
    // With no answers given, no answers file is written, and the tests that do this expect one of
    // the built-in answers.
    if (answers.empty()) return;
    stored.SetInt(app::BallUtils::kVisitsKey, 1);
    // SaveChanges receives only the setup, not a destination, so an engine with this phone's data
    // folder has to exist before it is called.
    engine::Engine writer;
    writer.SetDataFolder(std::make_unique<engine::DataFolder>(data));
    app::BallAnswerSetup setup;
    for (const std::string& answer : answers) setup.AddNewAnswer(answer);
    app::BallUtils::SaveChanges(setup);
  }

  // Runs `script` (lines of "T verb ..."); "DUMP name" becomes a dump to name.json.
  test::BinaryRun Run(const std::string& script, const std::string& flags = {}) {
    // The dumps named in the script land in the scratch folder, where Dump finds them once the
    // process has ended. Each call overwrites run.txt, but the data folder carries over from one
    // run to the next on the same phone.
    scratch.Write("run.txt", ExpandScript(script, scratch.path));
    return test::BinaryRun::Of("--headless --seed 1 --platform android --data-dir '" + data.string() + "' " + flags +
                               " --script '" + (scratch.path / "run.txt").string() + "'");
  }
  nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(scratch.Read(name + ".json")); }
};

// Takes the first active _answerText that has a text; an object without an active flag counts as
// inactive. The fallback is a visible phrase rather than an empty string, so a failed comparison
// says what was missing.
std::string AnswerText(const nlohmann::json& dump) {
  for (const auto& object : dump["objects"]) {
    const std::string path = object["path"];
    if (path.ends_with("/_answerText") && object.value("active", false) && object.contains("text"))
      return object["text"];
  }
  return "<no answer text>";
}

// Returns the start time of each ball sound since the app started, so counts grow from one dump to
// a later one in the same run. Group and volume are checked on the way, so every test that counts
// sounds checks these too.
std::vector<double> BallSounds(const nlohmann::json& dump) {
  std::vector<double> at;
  for (const auto& sound : dump["sounds"]) {
    if (sound["clip"] != "Sound_ball") continue;
    EXPECT_EQ(sound["group"], "SFX");
    EXPECT_NEAR(sound["volume"].get<double>(), 0.3, 1e-6);
    at.push_back(sound["t"]);
  }
  return at;
}

using test::Vibrations;

// The pulse lengths expected from whole shake cycles, eight pulses to a cycle: Pattern(2) is 16
// values, the same eight twice.
std::vector<int> Pattern(int cycles) {
  std::vector<int> ms;
  for (int i = 0; i < cycles; ++i) ms.insert(ms.end(), {10, 10, 10, 10, 15, 15, 20, 20});
  return ms;
}

// The test doesn't rely on which answer the seed picks: any built-in one in its English wording is
// accepted.
std::set<std::string> EnglishAnswers() {
  const nlohmann::json en = Translations("en");
  std::set<std::string> shown;
  for (const char* key : app::BallAnswerSetup::kBuiltInAnswerKeys) shown.insert(en[key].get<std::string>());
  return shown;
}

TEST(BallScenario, ATapShakesOneCycleAndOnlyALateTapAddsAnother) {
  // The shaking starts at 1.15, after the snap, so the tap at 1.6 comes 0.45 s into the cycle and
  // adds nothing, while the one at 2.35 comes 1.2 s in and adds a second cycle.
  const struct {
    const char* label;
    const char* secondTap;  // "" = none
    int cycles;
  } cases[] = {{"one tap", "", 1}, {"a tap in the first second", "1.6 tap BallObject/**/_button\n", 1},
               {"a tap between 1 s and 1.5 s", "2.35 tap BallObject/**/_button\n", 2}};
  const nlohmann::json en = Translations("en");
  for (const auto& c : cases) {
    // A new phone for each case, because the tries counter is stored in the preferences and is
    // expected to be 1 every time.
    Phone phone({});
    // The first tap at 1.0: 0.15 s of snap, then 1.5 s a cycle.
    const double answerAt = 1.0 + 0.15 + 1.5 * c.cycles;
    // The dumps bracket the moment of the answer. One cycle ends at 2.65, so they are taken at
    // 2.55 and 2.85; two cycles end at 4.15, giving 4.05 and 4.35. The second tap still comes
    // before both, which keeps the script in time order.
    const auto run = phone.Run("0.5 DUMP idle\n1.0 tap BallObject/**/_button\n" + std::string(c.secondTap) +
                               std::to_string(answerAt - 0.1) + " DUMP shaking\n" + std::to_string(answerAt + 0.2) +
                               " DUMP answered\n");
    ASSERT_EQ(run.exitCode, 0) << c.label << "\n" << run.output;

    const auto idle = phone.Dump("idle");
    EXPECT_EQ(AnswerText(idle), en["ball_touch_text"]) << c.label;
    // The expectations in the loop run only if the button is found, so the flag makes a missing
    // button fail the test.
    bool menuButton = false;
    for (const auto& object : idle["objects"]) {
      if (object["path"] != "/Canvas/BallMenu/_ballButton") continue;
      menuButton = true;
      EXPECT_EQ(object["sprite"], "menu/ball_checked.svg") << "the app opens on the ball";
      EXPECT_EQ(object["interactable"], false);
    }
    EXPECT_TRUE(menuButton);
    EXPECT_EQ(AnswerText(phone.Dump("shaking")), en["ball_touch_text"]) << c.label;
    const auto answered = phone.Dump("answered");
    const std::string shown = AnswerText(answered);
    EXPECT_TRUE(EnglishAnswers().count(shown)) << c.label << ": " << shown;
    EXPECT_EQ(Vibrations(answered), Pattern(c.cycles)) << c.label;
    EXPECT_EQ(BallSounds(answered).size(), 1u) << c.label;
    EXPECT_EQ(answered["prefs"]["AnalyticsUtils.TRIES_PER_SESSION_BALL"], "1") << c.label;
    // An assertion rather than an expectation, since the lines below index the first element.
    ASSERT_EQ(answered["speech"].size(), 1u) << c.label;
    EXPECT_EQ(answered["speech"][0]["text"], shown) << c.label;
    EXPECT_EQ(answered["speech"][0]["locale"], "en-EN") << c.label;
  }
}

TEST(BallScenario, AShakeAnswersOnceItStopsAndAHeldShakeKeepsTheBallShaking) {
  Phone phone({{"LAST_TOGGLE_KEY", 1}});
  // The short shake answers at about 1 + 0.15 + 1.5 = 2.65, before the dump at 2.9. The held one
  // starts at 4.0 and its second cycle ends at about 7.15, so the dump at 7.0 sees no new answer
  // and the one at 7.4 does.
  const auto run = phone.Run(
      "0.5 DUMP idle\n"
      "1.0 accel 0 0 3\n"
      "1.1 accel 0 0 1\n"
      "2.9 DUMP first\n"
      "4.0 accel 0 0 3\n"
      "7.0 accel 0 0 1\n"
      "7.0 DUMP held\n"
      "7.4 DUMP second\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json en = Translations("en");
  EXPECT_EQ(AnswerText(phone.Dump("idle")), en["ball_shake_text"]);

  const auto first = phone.Dump("first");
  EXPECT_TRUE(EnglishAnswers().count(AnswerText(first))) << AnswerText(first);
  EXPECT_EQ(BallSounds(first).size(), 1u) << "a short shake starts one sequence";
  EXPECT_EQ(Vibrations(first), Pattern(1));

  const auto held = phone.Dump("held");
  EXPECT_EQ(BallSounds(held).size(), 2u) << "a held shake starts one sequence, not one per interval";
  EXPECT_EQ(held["prefs"]["AnalyticsUtils.TRIES_PER_SESSION_BALL"], "1") << "no answer while shaken";
  const auto second = phone.Dump("second");
  EXPECT_EQ(second["prefs"]["AnalyticsUtils.TRIES_PER_SESSION_BALL"], "2");
  // The dump covers the whole run: one cycle from the short shake plus two from the held one, 24
  // pulses.
  EXPECT_EQ(Vibrations(second), Pattern(3)) << "the held shake ran two cycles";
}

TEST(BallScenario, AVoiceStartsTheBallAndWithSpeechOnTheNextOnlyComesThreeSecondsAfterTheAnswer) {
  Phone phone({{"LAST_TOGGLE_KEY", 2}, {"PERMISSION_KEY", 1}});
  // The first answer comes at about 2.65 and the wait lasts until about 5.65, so the burst at 3.0
  // falls inside it and the one at 6.0 after it.
  const auto run = phone.Run(
      "0.5 DUMP idle\n"
      "1.0 mic-level 0.5\n"
      "1.3 mic-level 0\n"
      "3.0 mic-level 0.5\n"  // during the wait after the answer: heard by nobody
      "3.3 mic-level 0\n"
      "6.0 mic-level 0.5\n"
      "6.2 mic-level 0\n"
      "6.5 DUMP out\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(AnswerText(phone.Dump("idle")), Translations("en")["ball_voice_text"]);
  const auto out = phone.Dump("out");
  const std::vector<double> starts = BallSounds(out);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_GT(starts[0], 1.0 + 0.15) << "a frame after the loudness, then the snap";
  EXPECT_LT(starts[0], 1.25);
  // Had the burst at 3.0 been heard, the second sound would have started shortly after 3.15.
  EXPECT_GT(starts[1], 6.0) << "the second sequence waited for the end of the 3 s";
  ASSERT_GE(out["speech"].size(), 1u);
  // At 6.5 the second sequence is still shaking, so the text on the ball is still the first
  // answer.
  EXPECT_EQ(out["speech"][0]["text"], AnswerText(phone.Dump("out"))) << "the answer shown is the one spoken";
}

TEST(BallScenario, ASpokenSentenceShakesTheBallUntilAQuietMomentAndAnswers) {
  Phone phone({{"LAST_TOGGLE_KEY", 2}, {"PERMISSION_KEY", 1}});
  // The recording decides when the ball starts and stops, so the checks below work from times read
  // out of the dumps instead of fixed ones. The second dump is late enough to include the next
  // sequence.
  const auto run = phone.Run("5 DUMP waiting\n12 DUMP later\n", "--mic-file '" + kSpokenSentence + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto waiting = phone.Dump("waiting");
  ASSERT_EQ(BallSounds(waiting).size(), 1u) << "the voice is loud enough";
  EXPECT_EQ(waiting["prefs"]["AnalyticsUtils.TRIES_PER_SESSION_BALL"], "1") << "and a quiet moment answered";
  const auto pulses = waiting["vibrations"];
  ASSERT_FALSE(pulses.empty());
  EXPECT_EQ(pulses.size() % 8, 0u) << "whole cycles only";
  const double answeredAt = pulses.back()["t"];  // the last pulse comes as the shake ends

  const std::vector<double> starts = BallSounds(phone.Dump("later"));
  ASSERT_GE(starts.size(), 2u) << "the sentence goes on, and so does the ball";
  // If the last pulse came at 3.0, for example, the next sound may not start before 6.0.
  EXPECT_GE(starts[1], answeredAt + 3) << "speech on: 3 s after the answer";
}

TEST(BallScenario, WithoutAMicrophoneVoiceModeShowsItsPromptAndSaysWhyOnce) {
  Phone phone({{"LAST_TOGGLE_KEY", 2}, {"PERMISSION_KEY", 1}});
  const auto run = phone.Run("1.0 mic-level 0.5\n3.0 DUMP out\n", "--no-mic");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto out = phone.Dump("out");
  EXPECT_EQ(AnswerText(out), Translations("en")["ball_voice_text"]);
  EXPECT_TRUE(BallSounds(out).empty());
  // The lines are counted, not just searched for, so a message repeated during the three seconds
  // would fail.
  int lines = 0;
  for (const auto& line : out["log"])
    if (line["text"].get<std::string>().find("[BallManagerDialog] there is no microphone") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST(BallScenario, ABuiltInAnswerShowsTranslatedAndAUsersOwnTextAsTyped) {
  // The first answer is a built-in key and is translated. The second has quotes and a backslash,
  // which must survive being saved and loaded. The third differs from the key only in the case of
  // one letter and must stay as typed.
  const struct {
    std::string answer;
    std::string shown;
  } cases[] = {{"answer_no", Translations("ru")["answer_no"]},
               {"Спроси \"потом\" \\ later", "Спроси \"потом\" \\ later"},
               {"answer_No", "answer_No"}};
  for (const auto& c : cases) {
    // With a single answer stored, the ball has only one to pick, so the exact text can be
    // compared whatever the seed.
    Phone phone({}, {c.answer});
    const auto run = phone.Run("1.0 tap BallObject/**/_button\n3.0 DUMP out\n", "--device-language Russian");
    ASSERT_EQ(run.exitCode, 0) << c.answer << "\n" << run.output;
    const auto out = phone.Dump("out");
    EXPECT_EQ(AnswerText(out), c.shown) << c.answer;
    ASSERT_EQ(out["speech"].size(), 1u) << c.answer;
    EXPECT_EQ(out["speech"][0]["text"], c.shown) << c.answer;
    EXPECT_EQ(out["speech"][0]["locale"], "ru-RU") << c.answer;
  }
}

TEST(BallScenario, WithEveryAnswerSwitchedOffTheBallShowsTheHintAndStaysReady) {
  Phone phone({});
  {
    // Phone's constructor takes only answer texts and can't switch them off, so the setup is saved
    // here by hand. The inner scope destroys the writing engine and closes the preferences before
    // the binary opens the same folder.
    engine::Engine writer;
    writer.SetDataFolder(std::make_unique<engine::DataFolder>(phone.data));
    app::BallAnswerSetup setup(
        {app::AnswerElementContent("answer_yes", false), app::AnswerElementContent("answer_no", false)});
    app::BallUtils::SaveChanges(setup);
    engine::SqlitePreferences(phone.data / "preferences" / "preferences.db").SetInt(app::BallUtils::kVisitsKey, 1);
  }
  // The hint shows at 2.65 s; the ball is ready 1 s later.
  const auto run = phone.Run("1.0 tap BallObject/**/_button\n3.0 DUMP hint\n3.8 tap BallObject/**/_button\n4.0 DUMP again\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(AnswerText(phone.Dump("hint")), Translations("en")["ball_no_active_answer"]);
  // The second tap at 3.8 sounds after the 0.15 s snap, at about 3.95, just before the dump at
  // 4.0.
  EXPECT_EQ(BallSounds(phone.Dump("again")).size(), 2u) << "the ball took the next tap";
}

TEST(BallScenario, AThemeChosenWhileTheBallIsShownBringsANewBallThatPromptsAndAnswers) {
  Phone phone({{"LAST_TOGGLE_KEY", 1}});
  // The shake comes only after the settings dialog is closed; its answer is due at about 3 + 0.15
  // + 1.5 = 4.65, in time for the dump at 5.0.
  const auto run = phone.Run(
      "0.5 tap BallManagerDialog/_settingsButton\n"
      "1.0 tap _rightButton\n"
      "2.4 tap BallSelectView/_actionButton\n"
      "2.5 DUMP chosen\n"
      "2.6 tap BallSettingsDialog/**/_closeButton\n"
      "3.0 accel 0 0 3\n"
      "3.1 accel 0 0 1\n"
      "5.0 DUMP answered\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto chosen = phone.Dump("chosen");
  ASSERT_TRUE(chosen["prefs"].contains("BALL_THEME_KEY"));
  EXPECT_NE(chosen["prefs"]["BALL_THEME_KEY"], "Ball_Regular");
  EXPECT_EQ(AnswerText(chosen), Translations("en")["ball_shake_text"]) << "the new ball shows the mode";
  for (const auto& object : chosen["objects"]) {
    if (object["path"].get<std::string>().ends_with("/_button")) {
      // A missing active flag counts as active here, the opposite of AnswerText, so a button
      // without one fails instead of slipping through.
      EXPECT_FALSE(object.value("active", true)) << "no taps in shake mode";
    }
  }
  const auto answered = phone.Dump("answered");
  EXPECT_TRUE(EnglishAnswers().count(AnswerText(answered))) << AnswerText(answered);
  // One shake must count as one try, even though the ball was replaced during the run.
  EXPECT_EQ(answered["prefs"]["AnalyticsUtils.TRIES_PER_SESSION_BALL"], "1");
}

}  // namespace
