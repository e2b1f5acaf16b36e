/*
 * Runs the random number tool inside the real main screen: bounds go into the two fields, a press
 * draws a number, and a counter runs up to it on the display. The fixture opens the tool and reads
 * back the display, sounds, vibrations and the stored count of tries. The draw is settled at the
 * press and the counter only shows it, so tests of the display step frames until it rests. Where a
 * certain result is needed, the random source is seeded just before the press.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "app/audio/SoundPlayer.hpp"
#include "app/core/Context.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "tests/unit/random_number/RandomNumberFixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RandomNumberManagerTest : public test::RandomNumberFixture {
 protected:
  // The pool source that plays the press sound now, if any.
  engine::AudioSource* PlayingPressSound() {
    // A source in the pool may have no clip, so that is checked before its name is read.
    for (engine::AudioSource* source : app::Context::SoundPlayer()->sources())
      if (source->isPlaying() && source->clip() && source->clip()->name() == app::RandomNumberManager::kPressSound)
        return source;
    return nullptr;
  }
};

TEST_F(RandomNumberManagerTest, EveryVisitStartsWithZeroOnTheDisplayAndTheSceneBounds) {
  EXPECT_EQ(Shown(), "0");
  EXPECT_EQ(DisplayTerm(), "");
  EXPECT_EQ(Min()->text(), "1");
  EXPECT_EQ(Max()->text(), "100");
  EXPECT_EQ(Min()->contentType, engine::InputField::ContentType::IntegerNumber);
  EXPECT_EQ(Max()->contentType, engine::InputField::ContentType::IntegerNumber);
}

// The cases share one tool, so sounds and vibrations are compared with their number before the
// press. Equal bounds such as -5 and -5 count as misordered, although InclusiveDraw itself would
// accept them.
TEST_F(RandomNumberManagerTest, APressDrawsBetweenTheBoundsOrShowsWhyNot) {
  const struct {
    const char* min;
    const char* max;
    const char* error;  // "" = a draw
  } cases[] = {{"1", "6", ""},
               {"-3", "2", ""},
               {"-5", "-5", app::RandomNumberManager::kMisorderedKey},
               {"10", "3", app::RandomNumberManager::kMisorderedKey},
               {"", "6", app::RandomNumberManager::kEmptyBoundKey},
               {"1", "", app::RandomNumberManager::kEmptyBoundKey}};
  // Presses that drew so far. The stored tries must equal it after each case, so it stays at 2
  // through the four errors.
  int draws = 0;
  for (const auto& c : cases) {
    SetBounds(c.min, c.max);
    const std::size_t soundsBefore = PressSounds().size();
    const std::size_t vibrationsBefore = Vibrations().size();
    Press();
    const std::string label = std::string(c.min) + ".." + c.max;
    // Looks at the first character, which is zero for the empty string that marks a draw.
    if (*c.error) {
      EXPECT_EQ(DisplayTerm(), c.error) << label;
      EXPECT_EQ(Shown(), English(c.error)) << label;
      EXPECT_EQ(PressSounds().size(), soundsBefore) << label << ": no sound";
      EXPECT_EQ(Vibrations().size(), vibrationsBefore) << label << ": no vibration";
    } else {
      ++draws;
      // The display shows the result only after the count has ended.
      FramesToRest();
      const int result = Tool()->lastResult();
      EXPECT_GE(result, std::stoi(c.min)) << label;
      EXPECT_LE(result, std::stoi(c.max)) << label;
      EXPECT_EQ(Shown(), std::to_string(result)) << label;
      EXPECT_EQ(DisplayTerm(), "") << label;
      EXPECT_EQ(PressSounds().size(), soundsBefore + 1) << label;
      EXPECT_EQ(Vibrations().size(), vibrationsBefore + 1) << label;
    }
    EXPECT_EQ(Tries(), std::to_string(draws)) << label << ": only draws count";
  }
}

// 6000 presses should give each face about 1000 times. There is no need to wait for the counter,
// as lastResult() is set by the press itself.
TEST_F(RandomNumberManagerTest, OneToSixDrawsEachFaceEquallyOftenSixIncluded) {
  SetBounds("1", "6");
  // Indexed by the face, so element 0 is not used.
  int seen[7] = {};
  for (int i = 0; i < 6000; ++i) {
    if (i % 10 == 0) Frames(1);  // lets the audio take the press sounds in
    Press();
    ++seen[Tool()->lastResult()];
  }
  for (int face = 1; face <= 6; ++face) EXPECT_NEAR(seen[face], 1000, 120) << face;
}

TEST_F(RandomNumberManagerTest, TheCountRunsFromTheLowerBoundAtTheCountersSpeed) {
  const struct {
    int min, max;
    int result;  // forced; 0 = whatever comes, at least 20 above the bound
    int frames;  // at 60 frames a second
  } cases[] = {
      {-3, 2, 2, 15},                  // 5 units at the minimum speed of 20 a second: 0.25 s
      {0, 20, 20, 60},                 // 20 or more above the bound: the whole second
      {0, 1000000, 0, 60},             // however far
      {-999999999, 999999999, 0, 60},
      {5, 6, 5, 0},                    // the bound itself shows at once
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.min) + ".." + std::to_string(c.max);
    SetBounds(std::to_string(c.min), std::to_string(c.max));
    // Since 0 means "not forced", this table cannot force a result of 0.
    if (c.result != 0) NextDrawWillBe(c.min, c.max, c.result);
    // Read from a copy of the random source, so looking ahead does not use up the number the press
    // will draw.
    const int expected = NextDraw(c.min, c.max);
    // An unforced result must lie at least 20 above the bound, or the count would take less than
    // the 60 frames expected.
    ASSERT_GE(static_cast<long long>(expected) - c.min, c.result != 0 ? 0 : 20) << label;
    Press();
    ASSERT_EQ(Tool()->lastResult(), expected) << label;
    EXPECT_EQ(Shown(), std::to_string(c.min)) << label << ": the count starts from the lower bound";
    // For -3..2 the count covers 5 units at 20 a second, which is 0.25 s or 15 frames.
    EXPECT_EQ(FramesToRest(), c.frames) << label;
    EXPECT_EQ(Shown(), std::to_string(expected)) << label;
  }
}

// 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold; it would round to
// 16777216 and the display would end one short.
TEST_F(RandomNumberManagerTest, LargeResultsAreCountedInWholeNumbersAndEndOnTheExactDraw) {
  // A count kept in 32-bit floats could not hold most of these (above 2^24)
  // and would end beside the draw.
  const struct {
    int min, max;
    int result;  // forced in narrow ranges; 0 = whatever comes
  } cases[] = {{999999990, 999999999, 999999999},
               {999999990, 999999999, 999999997},
               {-999999999, -999999990, -999999991},
               {16777216, 16777226, 16777217},
               {-999999999, 999999999, 0},
               {0, 999999999, 0}};
  // Rejects a decimal point or an exponent, such as 1e+09, anywhere in the count.
  const std::regex whole("-?[0-9]+");
  // The random source moves on between rounds, so the unforced wide ranges are tried with new
  // results.
  for (int round = 0; round < 3; ++round) {
    for (const auto& c : cases) {
      const std::string label = std::to_string(c.min) + ".." + std::to_string(c.max);
      SetBounds(std::to_string(c.min), std::to_string(c.max));
      if (c.result != 0) NextDrawWillBe(c.min, c.max, c.result);
      const int expected = NextDraw(c.min, c.max);
      Press();
      // The first frame may not show less than the lower bound, and later frames may not fall
      // below the one before.
      long long previous = c.min;
      // The longest count takes 60 frames; the five beyond that check that the display stays on
      // the result.
      for (int frame = 0; frame < 65; ++frame) {
        Frames(1);
        const std::string shown = Shown();
        ASSERT_TRUE(std::regex_match(shown, whole)) << label << ": \"" << shown << "\" is not a whole number";
        const long long value = std::stoll(shown);
        EXPECT_GE(value, previous) << label << ": it only counts up";
        EXPECT_LE(value, expected) << label;
        previous = value;
      }
      EXPECT_EQ(Shown(), std::to_string(expected)) << label;
    }
  }
}

TEST_F(RandomNumberManagerTest, APressDuringTheCountStartsAgainFromTheLowerBound) {
  SetBounds("0", "100");
  NextDrawWillBe(0, 100, 90);
  Press();
  Frames(30);
  // Halfway through a one-second run to 90 the counter is near 45.
  EXPECT_GT(Counter()->displayedValue(), 30);
  NextDrawWillBe(0, 100, 50);
  Press();
  EXPECT_EQ(Shown(), "0");
  // 50 units in one second. Going on from about 45, or keeping the first run's speed of 90, would
  // give another number.
  EXPECT_EQ(Counter()->changeSpeed(), 50) << "the new run is timed on its own distance";
  EXPECT_EQ(FramesToRest(), 60);
  EXPECT_EQ(Shown(), "50");
  EXPECT_EQ(Tries(), "2");
  EXPECT_EQ(PressSounds().size(), 2u);
}

// The fields are filled up to the limit first and then typed into, so it is the last key that
// crosses it: a tenth digit in one, an eleventh character in the other.
TEST_F(RandomNumberManagerTest, TheTenthDigitAndTheEleventhCharacterBecomeTheStandIn) {
  Min()->SetText("123456789");
  Min()->Type("0");
  EXPECT_EQ(Min()->text(), "214748364");
  Max()->SetText("-123456789");
  Max()->Type("5");
  EXPECT_EQ(Max()->text(), "-214748364");
  Max()->SetText("-12345678");
  Max()->Type("9");
  EXPECT_EQ(Max()->text(), "-123456789") << "a minus and nine digits are within the limit";
}

// Letters, blanks, the point and a minus after the first place are dropped one by one, and the
// rest is kept: "a1-2 3.5-" leaves 1235.
TEST_F(RandomNumberManagerTest, TheFieldsTakeOnlyALeadingMinusAndDigits) {
  Min()->SetText("");
  Min()->Type("a1-2 3.5-");
  EXPECT_EQ(Min()->text(), "1235");
  Max()->SetText("");
  Max()->Type("-4-2");
  EXPECT_EQ(Max()->text(), "-42");
}

TEST_F(RandomNumberManagerTest, AFocusedBoundFieldAsksForTheNumberKeyboard) {
  for (engine::InputField* field : {Min(), Max()}) {
    // Set to Text first, so that Number can only come from activating this field and not from the
    // field before.
    engine.input().SetTextInputKind(engine::Input::TextInputKind::Text);
    field->ActivateInputField();
    EXPECT_TRUE(engine.input().textInputWanted());
    EXPECT_EQ(engine.input().textInputKind(), engine::Input::TextInputKind::Number);
    field->DeactivateInputField();
    EXPECT_FALSE(engine.input().textInputWanted());
  }
}

// A lone minus is neither empty nor a number, so the press gives no draw and no message either.
TEST_F(RandomNumberManagerTest, AFieldHoldingNoNumberMakesThePressDoNothing) {
  SetBounds("1", "6");
  Press();
  FramesToRest();
  const std::string before = Shown();
  // Marks where the log stands now; the loop at the end accepts only debug entries after it.
  const std::size_t logged = engine::Log::Entries().size();
  Min()->SetText("-");
  Frames(1);
  Press();
  Frames(5);
  EXPECT_EQ(Shown(), before) << "the display keeps what it shows";
  EXPECT_EQ(DisplayTerm(), "");
  EXPECT_EQ(Tries(), "1");
  EXPECT_EQ(PressSounds().size(), 1u);
  for (std::size_t i = logged; i < engine::Log::Entries().size(); ++i)
    EXPECT_EQ(engine::Log::Entries()[i].level, engine::LogLevel::Debug) << engine::Log::Entries()[i].text;
}

// The message for an empty field comes without a press. After that only a press changes the
// display: 6 and 6 bring the other message, 1 and 6 a number.
TEST_F(RandomNumberManagerTest, AnEmptyFieldShowsItsMessageAtOnceAndKeepsItUntilTheNextPress) {
  Max()->SetText("");
  Frames(1);
  EXPECT_EQ(Shown(), "Enter both numbers");
  Max()->SetText("6");
  Frames(10);
  EXPECT_EQ(Shown(), "Enter both numbers") << "filling the field again does not take it away";
  SetBounds("6", "6");
  Press();
  EXPECT_EQ(Shown(), "Min must be less than max");
  Min()->SetText("1");
  Press();
  FramesToRest();
  EXPECT_EQ(Shown(), std::to_string(Tool()->lastResult()));
}

// The count to 100 needs 60 frames and is stopped after about 20. The 60 frames that follow are
// more than it had left, so a count still running would have replaced the message.
TEST_F(RandomNumberManagerTest, AnErrorStopsARunningCountSoTheCountCannotPaintOverIt) {
  SetBounds("0", "100");
  NextDrawWillBe(0, 100, 100);
  Press();
  Frames(20);
  Max()->SetText("");
  Frames(1);
  EXPECT_EQ(Shown(), "Enter both numbers");
  Frames(60);
  EXPECT_EQ(Shown(), "Enter both numbers");
  EXPECT_EQ(Counter()->displayedValue(), Counter()->targetValue()) << "the count stopped";
}

// The display is read directly after each change of language, with no frame between, so the
// message has to be translated at once. A drawn number has no term behind it and stays as it is.
TEST_F(RandomNumberManagerTest, TheMessageFollowsTheLanguageButADrawnNumberDoesNot) {
  auto& localization = engine.Subsystem<engine::Localization>();
  SetBounds("9", "2");
  Press();
  EXPECT_EQ(Shown(), "Min must be less than max");
  localization.SetCurrentLanguage("Russian");
  EXPECT_EQ(Shown(), "Минимум должен быть меньше максимума");
  SetBounds("2", "9");
  Press();
  FramesToRest();
  const std::string drawn = std::to_string(Tool()->lastResult());
  EXPECT_EQ(Shown(), drawn);
  localization.SetCurrentLanguage("German");
  EXPECT_EQ(Shown(), drawn) << "an accepted press took the old message's key away";
  Min()->SetText("");
  Frames(1);
  EXPECT_EQ(Shown(), "Gib beide Zahlen ein");
}

// The sound event tells how the sound was started; the pool source tells whether it still plays.
// 47 frames are 0.78 s and 49 are 0.82 s, so the cut at 0.8 s falls between the two checks.
TEST_F(RandomNumberManagerTest, ThePressSoundPlaysFromEightSecondsAndIsCutAfterPointEight) {
  SetBounds("1", "6");
  Press();
  ASSERT_THAT(PressSounds(), ::testing::SizeIs(1));
  const engine::SoundEvent sound = PressSounds()[0];
  EXPECT_EQ(sound.group, "SFX");
  EXPECT_FLOAT_EQ(sound.volume, 0.2f);
  EXPECT_FLOAT_EQ(sound.position, 8.0f);
  Frames(47);  // 0.78 s
  EXPECT_NE(PlayingPressSound(), nullptr);
  Frames(2);  // 0.82 s
  EXPECT_EQ(PlayingPressSound(), nullptr);
}

TEST_F(RandomNumberManagerTest, APressVibratesThirtyMillisecondsWhenVibrationIsOn) {
  SetBounds("1", "6");
  Press();
  EXPECT_THAT(Vibrations(), ElementsAre(30));
  // Changed while the tool is open, so the press has to read the setting afresh. The second press
  // adds no record and the list stays at one.
  engine.preferences().SetFloat("key_vibro_change", 0);
  Press();
  EXPECT_THAT(Vibrations(), ElementsAre(30)) << "switched off in the settings";
}

// After 10 frames, about 0.17 s, the sound would play on until 0.8 s, so its silence one frame
// after the switch comes from leaving the tool.
TEST_F(RandomNumberManagerTest, LeavingTheToolCutsAPressSoundStillPlaying) {
  SetBounds("1", "6");
  Press();
  Frames(10);
  ASSERT_NE(PlayingPressSound(), nullptr);
  engine.scene().FindObjectOfType<app::BallMenu>()->SwitchDialog(app::GameDialog::Ball);
  Frames(1);
  // The Ref is empty because the switch destroyed the tool.
  EXPECT_FALSE(tool.get());
  EXPECT_EQ(PlayingPressSound(), nullptr);
}

class RandomNumberSoundsOffTest : public test::RandomNumberFixture {
 protected:
  // The fixture calls this before LoadMain(), so the app already starts with sounds off.
  void BeforeLoad() override { engine.preferences().SetInt(app::SoundPlayer::PrefName, 0); }
};

// Without the sound the rest of the press is unchanged: the count runs to its end, the try is
// stored and the phone vibrates.
TEST_F(RandomNumberSoundsOffTest, TheDrawRunsWithoutTheSound) {
  SetBounds("1", "6");
  Press();
  FramesToRest();
  EXPECT_THAT(PressSounds(), IsEmpty());
  EXPECT_EQ(Shown(), std::to_string(Tool()->lastResult()));
  EXPECT_EQ(Tries(), "1");
  EXPECT_THAT(Vibrations(), ElementsAre(30));
}

}  // namespace
