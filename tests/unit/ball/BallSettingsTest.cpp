/*
 * Drives the ball settings dialog through its widgets and checks what ends up in the preferences,
 * the live answer set and the saved answers file. Most tests walk a table of cases: they put the
 * stored state in place, open the dialog through the fixture, act on it and compare. Stored state
 * has to be set before Open, because the dialog takes its first appearance from it. Some tables
 * reopen the dialog for each case, while the two that add answers keep one dialog open throughout.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/ball/BallManagerDialog.hpp"
#include "app/ball/ToggleController.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "tests/unit/ball/BallSettingsFixture.hpp"

namespace {

using app::BallManagerDialog;
using app::BallSettingsDialog;
using Answers = test::BallSettingsFixture::Answers;

constexpr const char* kSensChanged = "Messages.MICRO_SENS_CHANGED";

class BallSettingsTest : public test::BallSettingsFixture {
 protected:
  // Numbered(19) gives "answer 0" to "answer 18", each paired with true, so a text's number is
  // also its index.
  Answers Numbered(int n) {
    Answers answers;
    for (int i = 0; i < n; ++i) answers.emplace_back("answer " + std::to_string(i), true);
    return answers;
  }
};

// The slider shows one minus the stored sensitivity: 0.25 appears as 0.75. Out of range values are
// clamped and written back, so 3.0 gives 1 - 3 = -2, shown as 0 and stored as 1. Speech counts as
// on above 1, and also when nothing is stored.
TEST_F(BallSettingsTest, OpeningShowsTheStoredSpeechAndSensitivity) {
  struct Case {
    const char* what;
    std::optional<float> useVoice, sensitivity;
    bool speaks;
    float slider;
    float storedAfter;
    int broadcasts;  // the slider's handler runs only when showing the value moves it
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, true, 0.5f, 0.5f, 1},
      {"silent, least sensitive", 0.0f, 1.0f, false, 0.0f, 1.0f, 0},
      {"speaking, most sensitive", 2.0f, 0.0f, true, 1.0f, 0.0f, 1},
      {"1 is not above 1", 1.0f, 0.25f, false, 0.75f, 0.25f, 1},
      {"a stray sensitivity above the range", 2.0f, 3.0f, true, 0.0f, 1.0f, 1},
      {"a stray sensitivity below the range", 2.0f, -0.5f, true, 1.0f, 0.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the values of the case before would still be there, and the empty optionals
    // would not mean a missing key.
    engine.preferences().DeleteAll();
    if (c.useVoice) engine.preferences().SetFloat(BallSettingsDialog::KEY_USE_VOICE, *c.useVoice);
    if (c.sensitivity) engine.preferences().SetFloat(BallManagerDialog::MICRO_SENS_KEY, *c.sensitivity);
    // Counting starts before Open, since the broadcasts of interest are those sent while the
    // dialog sets itself up.
    test::MessageCounter sensChanged(kSensChanged);
    Open();
    EXPECT_EQ(dialog->_useVoiceSlider->isOn(), c.speaks);
    EXPECT_FLOAT_EQ(dialog->_sensitivitySlider->value(), c.slider);
    EXPECT_EQ(sensChanged.count, c.broadcasts);
    EXPECT_EQ(engine.preferences().HasKey(BallSettingsDialog::KEY_USE_VOICE), c.useVoice.has_value())
        << "showing the speech setting stores nothing";
    // The fallback of -1 lies outside the range, so a missing key cannot pass for a stored 0.
    EXPECT_FLOAT_EQ(engine.preferences().GetFloat(BallManagerDialog::MICRO_SENS_KEY, -1), c.storedAfter)
        << "the ball reads a value in its range";
    dialog->Hide();
    Frames(1);
  }
}

TEST_F(BallSettingsTest, TheSpeechToggleAndTheSliderStoreWhatTheBallReads) {
  Open();
  // Made after Open, so a broadcast sent while opening is not part of the three counted below.
  test::MessageCounter sensChanged(kSensChanged);
  dialog->_useVoiceSlider->SetIsOn(false);
  // Read back through the ball dialog's own key, which ties the two dialogs to the same stored
  // entry. Off is stored as 0 and on as 2, on either side of the threshold of 1.
  EXPECT_EQ(engine.preferences().GetFloat(BallManagerDialog::USE_VOICE_KEY, -1), 0);
  dialog->_useVoiceSlider->SetIsOn(true);
  EXPECT_EQ(engine.preferences().GetFloat(BallManagerDialog::USE_VOICE_KEY, -1), 2);

  struct Case {
    float slider, stored;
  };
  // Each value differs from the one before it, so every step moves the slider and sends its own
  // message: three steps, three broadcasts.
  for (const Case& c : {Case{1, 0}, Case{0.3f, 0.7f}, Case{0, 1}}) {
    dialog->_sensitivitySlider->SetValue(c.slider);
    EXPECT_FLOAT_EQ(engine.preferences().GetFloat(BallManagerDialog::MICRO_SENS_KEY, -1), c.stored) << c.slider;
  }
  EXPECT_EQ(sensChanged.count, 3);
}

TEST_F(BallSettingsTest, QuickAddTakesAnyTextButTheEmptyOne) {
  struct Case {
    const char* text;
    bool added;
  };
  // Two spaces count as text and are added as they are; the text is not trimmed before the check
  // for emptiness.
  for (const Case& c : {Case{"Maybe", true}, Case{"", false}, Case{"  ", true}}) {
    SCOPED_TRACE(c.text);
    // The file left by an earlier case would make FileSaved true even when this case's text was
    // refused.
    std::filesystem::remove(dataDir / "answers.txt");
    SetLive({{"A", true}, {"B", false}});
    if (!dialog) Open();
    Type(dialog->_answerField, c.text);
    dialog->_addAnswer->onClick.Invoke();
    // A new answer goes to the end of the set, paired with true, and leaves the others in their
    // order.
    const Answers expected =
        c.added ? Answers{{"A", true}, {"B", false}, {c.text, true}} : Answers{{"A", true}, {"B", false}};
    EXPECT_EQ(Of(Live()), expected);
    EXPECT_EQ(FileSaved(), c.added);
    if (c.added) {
      EXPECT_EQ(Saved(), expected);
      EXPECT_EQ(dialog->_answerField->text(), "");
    }
  }
}

TEST_F(BallSettingsTest, TwentyAnswersIsTheLimitOnBothPages) {
  struct Adder {
    const char* page;
    bool allAnswers;
  };
  for (const Adder& adder : {Adder{"main page", false}, Adder{"all answers", true}}) {
    SCOPED_TRACE(adder.page);
    // Nineteen leaves room for exactly one more: the first add must succeed and the second must be
    // refused.
    SetLive(Numbered(19));
    if (!dialog) Open();
    engine::Ref<engine::InputField> field = dialog->_answerField;
    engine::Ref<engine::Button> add = dialog->_addAnswer;
    if (adder.allAnswers) {
      app::AllAnswersMenu* page = OpenAllAnswers();
      field = page->_newAnswerField;
      add = page->_addAnswer;
    }
    Type(field, "twentieth");
    add->onClick.Invoke();
    // Fatal on failure, because index 19 is read below and exists only if the twentieth answer was
    // added.
    ASSERT_EQ(Live().GetAnswersContent().size(), 20u);
    Type(field, "twenty-first");
    add->onClick.Invoke();
    EXPECT_EQ(Live().GetAnswersContent().size(), 20u);
    EXPECT_EQ(Live().GetAnswerText(19), "twentieth");
    EXPECT_EQ(field->text(), "twenty-first") << "a refused text stays in the field";
    EXPECT_EQ(Saved().size(), 20u);
    if (adder.allAnswers) {
      Frames(1);
      ScrollRowsTo(0);
      ASSERT_FALSE(Rows().empty());
      // Ids count from zero, so the twentieth answer is row 19.
      EXPECT_EQ(Rows().back()->id(), 19) << "the page lists every answer down to the twentieth";
      EXPECT_EQ(Shown(Rows().back()), "twentieth");
      Page()->_okButton->onClick.Invoke();
    }
  }
}

TEST_F(BallSettingsTest, TheSensitivityRowShowsOnlyInVoiceMode) {
  struct Case {
    int storedMode;
    bool shown;
  };
  // Mode 2 is voice. Mode 7 belongs to no toggle and must hide the row just as 0 and 1 do.
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{7, false}}) {
    SCOPED_TRACE(c.storedMode);
    engine.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, c.storedMode);
    Open();
    EXPECT_EQ(dialog->_sensObj->activeSelf(), c.shown) << "as the dialog opens";
    // The last mode in the tests: switch to voice by the toggles, then away again.
    auto* toggles = dialog->gameObject()->GetComponentInChildren<app::ToggleController>();
    toggles->voiceToggle->SetIsOn(true);
    EXPECT_TRUE(dialog->_sensObj->activeSelf());
    toggles->clickToggle->SetIsOn(true);
    EXPECT_FALSE(dialog->_sensObj->activeSelf());
    // Switching the toggles stored a mode of their own, so the case's mode is put back before the
    // dialog is hidden.
    engine.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, c.storedMode);
    dialog->Hide();
    Frames(1);
  }
}

TEST_F(BallSettingsTest, ClosingInVoiceModeReloadsTheScreenOtherwiseItOnlyCloses) {
  struct Case {
    int mode;
    bool reloads;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.mode);
    engine.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, c.mode);
    SetLive({{"A", true}, {"B", true}, {"C", true}});
    // A Ref reads as null once its object is destroyed, so this one tells afterwards whether the
    // old screen was torn down.
    engine::Ref<engine::GameObject> screen(engine.scene().FindByName("Canvas"));
    Open();
    engine::Ref<BallSettingsDialog> shown(dialog);
    dialog->_closeButton->onClick.Invoke();
    // The click merely requests the load; the frame that follows carries it out.
    EXPECT_EQ(engine.scene().loadPending(), c.reloads);
    Frames(1);
    EXPECT_FALSE(shown.get()) << "the dialog is gone either way";
    EXPECT_EQ(screen.get() == nullptr, c.reloads);
    // The reload brings up the same scene again, so the name matches in all three modes and cannot
    // tell a reload from a plain close.
    EXPECT_EQ(engine.scene().currentSceneName(), kScene);
    EXPECT_EQ(Live().GetAnswersContent().size(), 3u) << "the answer set outlives the screen";
    dialog = nullptr;
  }
}

TEST_F(BallSettingsTest, AllAnswersOpensInPlaceOfTheMainPage) {
  Open();
  EXPECT_TRUE(dialog->_ballsMenu->activeSelf());
  EXPECT_FALSE(dialog->_allAnswersMenu->activeSelf());
  OpenAllAnswers();
  EXPECT_FALSE(dialog->_ballsMenu->activeSelf());
  EXPECT_TRUE(dialog->_allAnswersMenu->activeSelf());
}

}  // namespace
