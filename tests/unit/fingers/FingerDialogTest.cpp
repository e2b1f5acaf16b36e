/*
 * Plays the finger chooser through touches and frames and checks its rings, colours, ticks,
 * vibrations and start button. A test shows the dialog, rests fingers, presses start and lets
 * simulated time pass; the selection then lights one ring per step until its time is spent. What
 * happened is read afterwards from the recorded vibrations, where 30 marks a step and 200 the
 * choice, from the sound list and from the ring colours. Fingers must rest before the press, since
 * one that comes or goes during a selection stops it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/AnalyticsUtils.hpp"
#include "app/core/Context.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "tests/unit/fingers/FingerDialogFixture.hpp"

namespace {

using test::FingerChooser;

std::string Counter(FingerChooser& f) {
  return f.e.preferences().GetString(app::AnalyticsUtils::TRIES_PER_SESSION_FINGERS, "");
}

int Count(const std::vector<int>& values, int value) {
  return static_cast<int>(std::count(values.begin(), values.end(), value));
}

// Runs the selection frame by frame, noting the ring each step highlights
// (-1: none) as the step's vibration comes.
std::vector<int> HighlightsPerStep(FingerChooser& f, double seconds) {
  std::vector<int> highlights;
  // Kept between calls of note, so that each vibration is looked at once. The ring colours are
  // read only after a frame, so a step must be noted before the next one repaints them.
  std::size_t seen = 0;
  const auto note = [&] {
    const std::vector<int> ms = f.Vibrations();
    for (; seen < ms.size(); ++seen) {
      // The vibration of the choice is not a step and must not add a highlight.
      if (ms[seen] != app::FingerDialog::kStepVibration) continue;
      const std::vector<int> lit = f.RingsOf(f.dialog->highlighted());
      EXPECT_LE(lit.size(), 1u) << "step " << highlights.size() << " lit more than one ring";
      highlights.push_back(lit.empty() ? -1 : lit.front());
    }
  };
  // The first step has already run in the frame where the press was released, so it is noted
  // before any more frames pass.
  note();
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    f.Frames(1);
    note();
  }
  return highlights;
}

// Down runs a frame for each finger, so the rings appear one by one in the order of the ids.
void RestFingers(FingerChooser& f, int count) {
  for (int id = 0; id < count; ++id) f.Down(id);
}

TEST(FingerDialogTest, StepsHighlightTheRingsInTurnEachLosingItAtTheNext) {
  FingerChooser f;
  f.Show();
  RestFingers(f, 3);
  f.PressStart();
  const std::vector<int> steps = HighlightsPerStep(f, 6);
  // Checked first, so that the loop below cannot pass on an empty or shortened list.
  ASSERT_EQ(static_cast<int>(steps.size()), f.FullSelectionSteps());
  // Noted at the vibration, before the last step's colours give way to the choice.
  for (std::size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(steps[k], static_cast<int>(k % 3)) << "step " << k;
}

TEST(FingerDialogTest, AFullSelectionChoosesTheRingAfterTheLastHighlightedOne) {
  const struct {
    int rings;
    int startIndex;
  } cases[] = {{2, 0}, {2, 1}, {3, 0}, {3, 2}, {5, 1}, {5, 4}, {10, 7}};
  for (const auto& c : cases) {
    FingerChooser f;
    f.Show();
    RestFingers(f, c.rings);
    f.dialog->SetCurTouchIndex(c.startIndex);
    f.PressStart();
    // Longer than a full selection takes, so the choice has been made by the checks below.
    f.Seconds(6);
    const int steps = f.FullSelectionSteps();
    // Step k, counted from 0, lights ring (start + k) % rings, and the choice falls one past the
    // last step. With 3 rings, start 2 and, say, 18 steps, the last one lights (2 + 17) % 3 = 1
    // and ring 2 is chosen.
    const int chosen = (c.startIndex + steps) % c.rings;
    const std::string label = std::to_string(c.rings) + " rings from " + std::to_string(c.startIndex);
    EXPECT_EQ(f.RingsOf(f.dialog->highlighted()), std::vector<int>{chosen}) << label;
    // The colour names mislead here: the ring that was picked wears highlighted, and all the
    // others wear chosen.
    EXPECT_EQ(static_cast<int>(f.RingsOf(f.dialog->chosen()).size()), c.rings - 1) << label;
    EXPECT_EQ(f.dialog->curTouchIndex(), chosen) << label;
    const std::vector<int> ms = f.Vibrations();
    EXPECT_EQ(Count(ms, 200), 1) << label;
    EXPECT_EQ(Count(ms, 30), steps) << label;
    ASSERT_FALSE(ms.empty());
    EXPECT_EQ(ms.back(), 200) << label;
    EXPECT_TRUE(f.dialog->_startButton.get()->interactable()) << label;
    EXPECT_FALSE(f.dialog->_buttonGlow.get()->isPlaying()) << label;
    // Still marked started: the next finger only clears it.
    EXPECT_TRUE(f.dialog->started()) << label;
  }
}

TEST(FingerDialogTest, EveryStepTicksAndVibratesAndTheGlowPlaysWhileItRuns) {
  FingerChooser f;
  f.Show();
  RestFingers(f, 3);
  f.PressStart();
  EXPECT_TRUE(f.dialog->_buttonGlow.get()->isPlaying());
  EXPECT_FALSE(f.dialog->_startButton.get()->interactable());
  EXPECT_EQ(Counter(f), "1");
  f.Seconds(6);
  EXPECT_EQ(static_cast<int>(f.Ticks()), f.FullSelectionSteps());
  for (const engine::SoundEvent& s : f.e.Subsystem<engine::AudioSystem>().sounds()) {
    // The list can hold other clips too; only the step's tick has to have this group and volume.
    if (s.clip != "picc_up_666") continue;
    EXPECT_EQ(s.group, "SFX");
    EXPECT_FLOAT_EQ(s.volume, 0.3f);
  }
}

TEST(FingerDialogTest, WithSoundsOffTheStepsStillVibrate) {
  FingerChooser f;
  // Switched off at the player, while the ticks are counted in the audio system, so 0 means that
  // none got that far.
  app::Context::SoundPlayer()->SetEnabled(false);
  f.Show();
  RestFingers(f, 3);
  f.PressStart();
  f.Seconds(6);
  EXPECT_EQ(f.Ticks(), 0u);
  EXPECT_EQ(Count(f.Vibrations(), 30), f.FullSelectionSteps());
  EXPECT_EQ(f.RingsOf(f.dialog->highlighted()).size(), 1u);
}

TEST(FingerDialogTest, AnIndexPastTheLastRingLightsNothingAtFirstThenWraps) {
  FingerChooser f;
  f.Show();
  RestFingers(f, 4);
  f.dialog->SetCurTouchIndex(3);
  f.Up(3);  // the newest ring goes: index 3 now points past the last of three
  f.PressStart();
  const std::vector<int> steps = HighlightsPerStep(f, 1);
  ASSERT_GE(steps.size(), 3u);
  // No ring has index 3 when only three are left, so the first step lights none. The next index is
  // then 0, not (3 + 1) % 3 = 1: an index past the end goes back to the start instead of being
  // reduced by the ring count.
  EXPECT_EQ(steps[0], -1);
  EXPECT_EQ(steps[1], 0);
  EXPECT_EQ(steps[2], 1);
}

TEST(FingerDialogTest, OneFingerAndAPressCountsAndRecoloursAndNothingElse) {
  FingerChooser f;
  f.Show();
  f.Down(0);
  // Painted red first, because a new ring already has the common colour and the repaint would not
  // show.
  f.dialog->rings().front()->SetColor(engine::Color(1, 0, 0));
  f.PressStart();
  f.Seconds(1);
  EXPECT_EQ(Counter(f), "1");
  EXPECT_EQ(f.RingsOf(f.dialog->common()), std::vector<int>{0});
  // One ring is too few for a selection: the try is counted, but no step runs and the button stays
  // usable.
  EXPECT_TRUE(f.Vibrations().empty());
  EXPECT_EQ(f.Ticks(), 0u);
  EXPECT_FALSE(f.dialog->started());
  EXPECT_TRUE(f.dialog->_startButton.get()->interactable());
  EXPECT_FALSE(f.dialog->_buttonGlow.get()->isPlaying());
}

TEST(FingerDialogTest, AFingerDownOrUpDuringASelectionStopsItAtOnce) {
  const struct {
    const char* label;
    bool lift;
  } cases[] = {{"a fourth finger down", false}, {"a finger lifted", true}};
  for (const auto& c : cases) {
    FingerChooser f;
    f.Show();
    RestFingers(f, 3);
    f.PressStart();
    f.Seconds(0.5);
    ASSERT_TRUE(f.dialog->started()) << c.label;
    // Kept to compare with later: after a new finger the same ring must still be lit, not just
    // some ring.
    const std::vector<int> lit = f.RingsOf(f.dialog->highlighted());
    ASSERT_EQ(lit.size(), 1u) << c.label;
    if (c.lift) {
      f.Up(2);
    } else {
      f.Down(3);
    }
    // Counted after the finger's own frame, so a step that ran before the stop was seen does not
    // matter. From here the number must stay fixed for six seconds.
    const std::size_t vibrations = f.Vibrations().size();
    f.Seconds(6);
    EXPECT_EQ(f.Vibrations().size(), vibrations) << c.label << ": the selection stepped on";
    EXPECT_FALSE(f.dialog->started()) << c.label;
    EXPECT_TRUE(f.dialog->_startButton.get()->interactable()) << c.label;
    EXPECT_FALSE(f.dialog->_buttonGlow.get()->isPlaying()) << c.label;
    if (c.lift) {
      // A lift takes the newest of the three rings, which leaves two, both back in the common
      // colour.
      EXPECT_EQ(f.RingsOf(f.dialog->common()).size(), 2u) << c.label << ": a lift recolours every ring";
    } else {
      // The new ring starts common; the highlighted one keeps its colour.
      EXPECT_EQ(f.RingsOf(f.dialog->highlighted()), lit) << c.label;
      // Four rings less the one still highlighted.
      EXPECT_EQ(f.RingsOf(f.dialog->common()).size(), 3u) << c.label;
    }
  }
}

// The stray touch makes no ring. The step that finds it down still ticks, vibrates and lights its
// ring, then ends the selection, so the 200 ms vibration of a choice never comes.
TEST(FingerDialogTest, ATouchTheAreaDidNotReportEndsTheSelectionAfterThatStepWithoutAChoice) {
  const struct {
    const char* label;
    double strayAt;  // seconds after the press; < 0: resting before it
  } cases[] = {{"resting on the button at the press", -1}, {"put on the button mid-selection", 0.5}};
  for (const auto& c : cases) {
    FingerChooser f;
    f.Show();
    RestFingers(f, 3);
    const auto stray = [&f] {
      // The button takes it: the touch area never hears of it.
      f.e.input().TouchDown(50, f.StartButtonCentre() + engine::Vector2{150, 0});
      f.Frames(1);
    };
    if (c.strayAt < 0) stray();
    f.PressStart();
    std::size_t stepsBefore = 0;
    if (c.strayAt >= 0) {
      f.Seconds(c.strayAt);
      stepsBefore = f.Vibrations().size();
      // More than one step shows that the selection was really going before the stray touch came.
      ASSERT_GT(stepsBefore, 1u) << c.label;
      stray();
    }
    // Read after the stray touch's own frame, in which a step may already have seen it; that is
    // why the later check allows one more step but does not demand it.
    const std::size_t stepsAtStray = f.Vibrations().size();
    f.Seconds(6);
    const std::vector<int> ms = f.Vibrations();
    EXPECT_EQ(Count(ms, 200), 0) << c.label << ": no choice";
    if (c.strayAt < 0) {
      // The first step, in the frame of the press, sees it: one tick, one vibration.
      EXPECT_EQ(Count(ms, 30), 1) << c.label;
      EXPECT_EQ(f.Ticks(), 1u) << c.label;
      EXPECT_EQ(f.RingsOf(f.dialog->highlighted()), std::vector<int>{0}) << c.label << ": the step's highlight stays";
    } else {
      // At most one more step: the one that sees it.
      EXPECT_LE(ms.size(), stepsAtStray + 1) << c.label;
      EXPECT_EQ(f.RingsOf(f.dialog->highlighted()).size(), 1u) << c.label;
    }
    EXPECT_FALSE(f.dialog->started()) << c.label;
    EXPECT_TRUE(f.dialog->_startButton.get()->interactable()) << c.label;
    EXPECT_FALSE(f.dialog->_buttonGlow.get()->isPlaying()) << c.label;
  }
}

TEST(FingerDialogTest, TheTitleGoesAtTheFirstFingerForGood) {
  FingerChooser f;
  f.Show();
  engine::GameObject* title = f.dialog->_titleText.get();
  ASSERT_TRUE(title->activeSelf());
  f.Down(0);
  EXPECT_FALSE(title->activeSelf());
  // No finger is down now, as when the title was first shown, and it must still stay away.
  f.Up(0);
  EXPECT_FALSE(title->activeSelf());
  f.Down(1);
  f.Up(1);
  EXPECT_FALSE(title->activeSelf());
}

TEST(FingerDialogTest, ALiftWithNoRingChangesNothing) {
  FingerChooser f;
  f.Show();
  // Called directly, as there is no touch to lift. The count has to stop at 0; at -1 the next
  // finger would be counted wrongly.
  f.dialog->RemoveFinger();
  EXPECT_EQ(f.dialog->touchCount(), 0);
  f.Down(0);
  ASSERT_EQ(f.dialog->rings().size(), 1u);
  EXPECT_EQ(f.dialog->rings().front()->id(), 0) << "the ring follows the first touch";
}

TEST(FingerDialogTest, RingsFollowTheirTouchesAndTheNewestGoesAtALift) {
  FingerChooser f;
  f.Show();
  RestFingers(f, 3);
  f.e.input().TouchMove(1, {700, 1500});
  f.Frames(1);
  std::vector<app::FingerPlace*> rings = f.dialog->rings();
  ASSERT_EQ(rings.size(), 3u);
  EXPECT_FLOAT_EQ(rings[1]->transform()->position().x, 700);
  EXPECT_FLOAT_EQ(rings[1]->transform()->position().y, 1500);
  EXPECT_EQ(rings[2]->gameObject()->name(), "FingerPlace[2]");
  // Lifting the first finger takes the newest ring; the others move on to the fingers left.
  f.Up(0);
  rings = f.dialog->rings();
  ASSERT_EQ(rings.size(), 2u);
  // Rings follow the remaining touches by position in the list, not by finger id. Touches 1 and 2
  // are left, so ring 0 jumps to finger 1 at x 700 and ring 1 to finger 2 at 180 + 180 * 2 = 540.
  EXPECT_FLOAT_EQ(rings[0]->transform()->position().x, 700);
  EXPECT_FLOAT_EQ(rings[1]->transform()->position().x, FingerChooser::RestingPlace(2).x);
}

TEST(FingerDialogTest, TheDarkSetIsUsedOnTheOneDarkBallTheme) {
  for (const app::ThemeContent& theme : app::ThemeCatalogue().themes()) {
    if (theme.StateType == app::BallType::Coin) continue;
    FingerChooser f;
    // The theme is set before the dialog is made, so the dialog never sees the previous one.
    app::ThemeUtils::SetCurrentTheme(theme.Type);
    f.Show();
    f.Down(0);
    const std::string name = app::ToName(theme.Type);
    const bool dark = theme.Type == app::PurchaseName::Ball_Lava;
    EXPECT_EQ(theme.DarkTheme, dark) << name;
    app::FingerDialog& d = *f.dialog;
    EXPECT_EQ(d.common(), dark ? d._darkCommonColor : d._commonColor) << name;
    EXPECT_EQ(d.highlighted(), dark ? d._darkHighlightedColor : d._highlightedColor) << name;
    EXPECT_EQ(d.chosen(), dark ? d._darkChosenColor : d._chosenColor) << name;
    EXPECT_EQ(f.RingsOf(d.common()), std::vector<int>{0}) << name;
  }
}

TEST(FingerDialogTest, TheCanvasDrawsInScreenPixelsWhileShownAndGetsItsModeBackAfter) {
  FingerChooser f;
  // Starts in a mode other than the one the dialog uses, so both the change and the return can be
  // seen.
  f.canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  f.Show();
  EXPECT_EQ(f.canvas->renderMode(), engine::Canvas::RenderMode::ScreenSpaceOverlay);
  f.dialog->Hide();
  f.Frames(1);
  EXPECT_EQ(f.canvas->renderMode(), engine::Canvas::RenderMode::WorldSpace);
}

TEST(FingerDialogTest, ACurveWithoutAPositiveWaitStillEndsItsSelection) {
  FingerChooser f;
  f.Show();
  // Replaced before the press. The waits between steps add up to the length of the selection, so a
  // wait of 0 would never bring it to an end.
  f.dialog->_switchSpeed = engine::AnimationCurve();
  RestFingers(f, 2);
  f.PressStart();
  f.Seconds(6);
  EXPECT_EQ(Count(f.Vibrations(), 200), 1);
  EXPECT_EQ(f.RingsOf(f.dialog->highlighted()).size(), 1u);
}

TEST(FingerDialogTest, TheStepCurveStepsFastAtFirstAndNearHalfASecondAtTheEnd) {
  const engine::AnimationCurve curve = app::FingerDialogTemplate::SwitchSpeed();
  // Samples the whole range from 0 to 1, as a dip to 0 between the ends would stall the steps
  // there.
  for (int i = 0; i <= 100; ++i) EXPECT_GT(curve.Evaluate(static_cast<float>(i) / 100), 0) << "at " << i << "%";
  FingerChooser f;
  f.Show();
  const int steps = f.FullSelectionSteps();
  EXPECT_GE(steps, 15);
  EXPECT_LE(steps, 25);
  EXPECT_LT(f.dialog->StepWait(0), 0.2f);
  // Just before the time runs out, where a last step can still start; a wait from 0.4 to 0.6 s
  // passes.
  EXPECT_NEAR(f.dialog->StepWait(f.dialog->_chooseTime * 0.99f), 0.5f, 0.1f);
}

}  // namespace
