// The ball settings driven through the black-box interface, as a user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::json;

using test::TextOf;

// Matches the exact name, so each copy of an object counts on its own; that is how the tests prove
// a reload left exactly one. The dump is const, and operator[] on a const Json needs the key to
// exist, so only pass a parsed dump that has an "objects" list.
int CountNamed(const Json& dump, const std::string& name) {
  int count = 0;
  for (const auto& object : dump["objects"])
    if (object["name"] == name) ++count;
  return count;
}

// Looks for the text anywhere in the path, so a dialog is found through itself or through any
// child below it. A false result therefore means that neither the dialog nor a leftover child is
// in the dump.
bool Mentions(const Json& dump, const std::string& pathPart) {
  for (const auto& object : dump["objects"])
    if (object["path"].get<std::string>().find(pathPart) != std::string::npos) return true;
  return false;
}

// Counts plays of one clip over the whole list of sounds, which reaches back before a screen
// reload.
int SoundsNamed(const Json& dump, const std::string& clip) {
  int count = 0;
  for (const auto& sound : dump["sounds"])
    if (sound["clip"] == clip) ++count;
  return count;
}

// The app's data goes into a "data" folder below the scratch folder, apart from the script and the
// dumps. The fixed seed makes random draws repeat, and the device language is set because the
// tests compare English texts. The quotes keep paths with spaces whole. The exit code is returned
// unchecked, so each caller asserts it first.
test::BinaryRun RunScript(const test::ScratchFolder& scratch, const std::string& script) {
  scratch.Write("run.txt", script);
  return test::BinaryRun::Of("--headless --seed 1 --platform android --device-language English --data-dir '" +
                             (scratch.path / "data").string() + "' --script '" + (scratch.path / "run.txt").string() +
                             "'");
}

// A question is asked by a tap, and the ball settings open while the ball
// still shakes: a screen that is only closed over answers it, a reloaded one
// has forgotten it.
TEST(BallSettingsScenario, ClosingInVoiceModeReloadsTheScreenAndTheNewBallHearsTheVoice) {
  test::ScratchFolder scratch;
  // The script needs full paths for its dumps, while scratch.Read takes names relative to the same
  // folder.
  const std::string dir = scratch.path.string() + "/";
  // The dialog closes before the toggles' delayed permission message could
  // reach the old ball: only the reloaded screen's ball opens the microphone.
  const auto run = RunScript(scratch,
                             "0.3 tap _button\n"
                             "0.4 tap BallManagerDialog/**/_settingsButton\n"
                             "0.6 tap BallSettingsDialog/**/voiceToggle\n"
                             "0.65 dump " + dir + "voice.json\n"
                             "0.7 tap BallSettingsDialog/**/_closeButton\n"
                             "3.5 dump " + dir + "closed.json\n"
                             "3.6 mic-level 0.5\n"
                             "5.0 mic-level 0\n"
                             "9.0 dump " + dir + "heard.json\n");
  // Must be an ASSERT: after a failed run the dump files may not exist, and parsing them would
  // only hide the run's own message.
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Json voice = Json::parse(scratch.Read("voice.json"));
  // The voice toggle stores 2; the touch mode test below finds 0 under the same key.
  EXPECT_EQ(voice["prefs"]["LAST_TOGGLE_KEY"], 2);
  EXPECT_EQ(voice["prefs"]["PERMISSION_KEY"], 1);
  EXPECT_EQ(TextOf(voice, "/_sensObj/SensitivityCaption"), "Microphone sensitivity") << "shown in voice mode";
  EXPECT_EQ(TextOf(voice, "/_answerText"), "Ask your question out loud") << "the ball was told at once";

  const Json closed = Json::parse(scratch.Read("closed.json"));
  EXPECT_FALSE(Mentions(closed, "BallSettingsDialog"));
  EXPECT_EQ(CountNamed(closed, "BallContext"), 1) << "the context survives and its copy in the new screen is gone";
  EXPECT_EQ(CountNamed(closed, "BallManagerDialog"), 1);
  // The question was asked at 0.3 and this dump is taken at 3.5. In the touch mode test the same
  // question is answered by then, so an empty list here means the answer was dropped and not
  // merely late.
  EXPECT_EQ(closed["speech"].size(), 0u) << "the reloaded ball never answers the question asked before";
  EXPECT_EQ(TextOf(closed, "/_answerText"), "Ask your question out loud");

  // The microphone is loud from 3.6 to 5.0 and silent after that, which leaves four seconds for
  // the shake and the answer before the dump at 9.0.
  const Json heard = Json::parse(scratch.Read("heard.json"));
  EXPECT_EQ(SoundsNamed(heard, "Sound_ball"), 2) << "the tap's shake, then the voice's";
  EXPECT_EQ(heard["speech"].size(), 1u) << "the voice was answered";
}

// Keeps the times of the voice mode test (question at 0.3, close at 0.7, dump at 3.5) and leaves
// out the toggle, so the different outcome comes from the mode alone.
TEST(BallSettingsScenario, ClosingInTouchModeOnlyClosesAndTheBallAnswersTheQuestion) {
  test::ScratchFolder scratch;
  const std::string dir = scratch.path.string() + "/";
  const auto run = RunScript(scratch,
                             "0.3 tap _button\n"
                             "0.4 tap BallManagerDialog/**/_settingsButton\n"
                             "0.6 dump " + dir + "open.json\n"
                             "0.7 tap BallSettingsDialog/**/_closeButton\n"
                             "3.5 dump " + dir + "closed.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Json open = Json::parse(scratch.Read("open.json"));
  EXPECT_TRUE(Mentions(open, "BallSettingsDialog"));
  // TextOf gives back a "<no ...>" text holding the path when nothing matches, so comparing with
  // that text checks that the caption is absent.
  EXPECT_EQ(TextOf(open, "/_sensObj/SensitivityCaption"), "<no /_sensObj/SensitivityCaption>") << "not in touch mode";

  const Json closed = Json::parse(scratch.Read("closed.json"));
  EXPECT_FALSE(Mentions(closed, "BallSettingsDialog"));
  // An ASSERT, because the next check reads element 0 of this list.
  ASSERT_EQ(closed["speech"].size(), 1u) << "the same ball went on and answered";
  // Compares the shown text with the spoken one instead of a fixed sentence, so the test does not
  // depend on which answer the seed draws.
  EXPECT_EQ(TextOf(closed, "/_answerText"), closed["speech"][0]["text"]);
  EXPECT_EQ(closed["prefs"]["LAST_TOGGLE_KEY"], 0);
}

// Adds an answer on the main page, deletes on the page with all answers, then asks the ball. The
// typed answer has Cyrillic letters, a space and quotes, so it also shows that such text passes
// through the script, the list and the dump unchanged.
TEST(BallSettingsScenario, AnswersEditedOnBothPagesAreSavedAndTheBallDrawsOnlyFromThem) {
  test::ScratchFolder scratch;
  const std::string dir = scratch.path.string() + "/";
  std::string script =
      "0.5 tap BallManagerDialog/**/_settingsButton\n"
      "0.7 type _answerField Только \"это\"\n"
      "0.8 tap BallSettingsDialog/**/_ballsMenu/_addAnswer\n"
      "0.9 tap _lookAllAnswers\n";
  // Delete from the top until the page refuses: two answers stay.
  for (int i = 0; i < 20; ++i) script += std::to_string(1.0 + 0.05 * i) + " tap AnswerTextField[0]/_deleteButton\n";
  // The loop's last delete tap falls at 1.0 + 0.05 * 19 = 1.95, so the dump at 2.1 sees the list
  // after all twenty. Every tap aims at row 0, because the rows below move up after a deletion. A
  // refused tap must not fail the run, as the exit code is still expected to be 0.
  script +=
      "2.1 dump " + dir + "two.json\n"
      "2.2 tap _okButton\n"
      "2.3 tap BallSettingsDialog/**/_closeButton\n"
      "2.5 tap _button\n"
      "5.5 dump " + dir + "answer.json\n";
  const auto run = RunScript(scratch, script);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const Json two = Json::parse(scratch.Read("two.json"));
  EXPECT_EQ(TextOf(two, "AnswerTextField[0]/_choosePart/_textLocalize"), "Yes, definitely")
      << "the last built-in answer";
  EXPECT_EQ(TextOf(two, "AnswerTextField[1]/_choosePart/_textLocalize"), "Только \"это\"");
  // Rows count from 0, so a missing row 2 together with the two checks above means exactly two
  // rows are left.
  EXPECT_FALSE(Mentions(two, "AnswerTextField[2]"));
  // Looks only for the file's name among the dumped files; the contents are base64 there and are
  // not compared here.
  EXPECT_THAT(two["files"].dump(), HasSubstr("answers.txt"));

  const Json answer = Json::parse(scratch.Read("answer.json"));
  // Either remaining answer is right, as the draw between them is random. With the built-in list
  // still in use, another text could turn up here.
  EXPECT_THAT(TextOf(answer, "/_answerText"), ::testing::AnyOf("Yes, definitely", "Только \"это\""));
  // Built-in answers are stored under keys such as answer_definitely_yes; the ball has to show the
  // translated words and not the key.
  EXPECT_THAT(TextOf(answer, "/_answerText"), Not(HasSubstr("answer_")));
}

}  // namespace

// Every control of both pages is on screen and takes a tap at its centre (a
// covered or clipped one stops the run), on a phone and on a tablet.
class BallSettingsLayoutScenario : public ::testing::TestWithParam<const char*> {};

// Starts the binary itself instead of through RunScript, because the screen size comes from the
// test parameter. Most of the proof lies in the exit code; the checks after it confirm that the
// taps had their effect.
TEST_P(BallSettingsLayoutScenario, EveryControlOfBothPagesIsReachable) {
  test::ScratchFolder scratch;
  const std::string dir = scratch.path.string() + "/";
  // The mode toggles go voice, accelerometer, voice, so the stored mode ends as 2. Each of the two
  // drags moves the rows up by 0.6 - 0.15 = 0.45 of the screen height, and the pause from 3.0 to
  // 3.5 lets them come to rest before row 18 is tapped. Changing the number of built-in answers
  // means changing that row number and perhaps the drags.
  scratch.Write("run.txt",
                "0.5 tap BallManagerDialog/**/_settingsButton\n"
                "0.7 tap voiceToggle\n"
                "0.8 tap acceleToggle\n"
                "0.9 tap voiceToggle\n"
                "1.0 tap _useVoiceSlider\n"
                "1.1 tap _sensitivitySlider\n"
                "1.2 tap _answerField\n"
                "1.3 type _answerField Mine\n"
                "1.4 tap _ballsMenu/_addAnswer\n"
                "1.5 tap _rightButton\n"
                "1.7 tap _lookAllAnswers\n"
                "1.8 tap AnswerTextField[0]/_choosePart\n"
                "1.9 tap AnswerTextField[1]/_deleteButton\n"
                "2.0 tap _newAnswerField\n"
                "2.1 type _newAnswerField Also mine\n"
                "2.2 tap _allAnswersMenu/_addAnswer\n"
                "2.4 tap _resetButton\n"
                // The last row lies below the window until the rows are dragged up.
                "2.5 touch-down 1 0.5 0.6\n"
                "2.55 touch-move 1 0.5 0.45\n"
                "2.6 touch-move 1 0.5 0.3\n"
                "2.65 touch-move 1 0.5 0.15\n"
                "2.7 touch-up 1\n"
                "2.8 touch-down 1 0.5 0.6\n"
                "2.85 touch-move 1 0.5 0.45\n"
                "2.9 touch-move 1 0.5 0.3\n"
                "2.95 touch-move 1 0.5 0.15\n"
                "3.0 touch-up 1\n"
                "3.5 tap AnswerTextField[18]/_choosePart\n"
                "3.6 tap _okButton\n"
                "3.7 dump " + dir + "out.json\n"
                "3.8 tap BallSettingsDialog/**/_closeButton\n");
  const auto run = test::BinaryRun::Of("--headless --seed 1 --device-language English --screenshot-size " +
                                       std::string(GetParam()) + " --data-dir '" + (scratch.path / "data").string() +
                                       "' --script '" + (scratch.path / "run.txt").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Json out = Json::parse(scratch.Read("out.json"));
  EXPECT_EQ(out["prefs"]["LAST_TOGGLE_KEY"], 2);
  EXPECT_EQ(out["prefs"]["key_use_voice_change"], 0.0) << "the speech switch was tapped off";
  EXPECT_EQ(TextOf(out, "_lookAllAnswers/Label"), "All answers") << "back on the main page";
  for (const auto& object : out["objects"]) {
    if (object["path"] != "/Canvas") continue;
    // Elements 2 and 3 of the rect are width and height. They are cut to whole numbers and joined
    // as "1080x1920", the same form as the test parameter.
    const std::string size = std::to_string(object["rect"][2].get<int>()) + "x" + std::to_string(object["rect"][3].get<int>());
    EXPECT_EQ(size, GetParam()) << "the taps went to a screen of this size";
  }
  // The file is plain JSON text, so a fragment is enough: the answer's key with Active false
  // directly after it. This also depends on the order in which the fields are written.
  EXPECT_THAT(scratch.Read("data/answers.txt"), HasSubstr(R"({"Text":"answer_definitely_yes","Active":false})"))
      << "the last row, reached by scrolling, was switched off";
}

// Two portrait shapes, 9:16 for the phone and 3:4 for the tablet, since a layout that fits one can
// clip or cover controls on the other.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, BallSettingsLayoutScenario, ::testing::Values("1080x1920", "1536x2048"));
