#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/scene/BallSettingsTemplate.hpp"
#include "app/scene/DefaultAnswers.hpp"
#include "engine/ui/Image.hpp"
#include "tests/unit/ball/BallSettingsFixture.hpp"

namespace {

using ::testing::ElementsAre;
using Answers = test::BallSettingsFixture::Answers;

class AllAnswersMenuTest : public test::BallSettingsFixture {};

TEST_F(AllAnswersMenuTest, DeletingTheFirstOfThreeRebuildsTheRowsAndSavesTheRest) {
  SetLive({{"A", true}, {"B", true}, {"C", true}});
  OpenAllAnswers();
  ASSERT_THAT(ShownTexts(), ElementsAre("A", "B", "C"));
  TapRow(0, true);
  EXPECT_EQ(Of(Live()), (Answers{{"B", true}, {"C", true}}));
  EXPECT_THAT(ShownTexts(), ElementsAre("B", "C"));
  EXPECT_EQ(Rows()[0]->id(), 0);
  EXPECT_EQ(Rows()[1]->id(), 1) << "rows are numbered afresh from the set";
  EXPECT_EQ(Saved(), Of(Live()));
}

TEST_F(AllAnswersMenuTest, DeleteKeepsTwoAnswersAndSomethingToDraw) {
  struct Case {
    const char* what;
    Answers before;
    int row;
    Answers after;  // empty: refused, and nothing saved
  };
  const Case cases[] = {
      {"three answers", {{"A", true}, {"B", true}, {"C", true}}, 2, {{"A", true}, {"B", true}}},
      {"two answers", {{"A", true}, {"B", false}}, 1, {}},
      {"a switched-on one while two are on", {{"A", true}, {"B", true}, {"C", false}}, 0, {}},
      {"a switched-on one while one is on", {{"A", true}, {"B", false}, {"C", false}}, 0, {}},
      {"a switched-off one while two are on", {{"A", true}, {"B", true}, {"C", false}}, 2, {{"A", true}, {"B", true}}},
      {"a switched-on one while three are on",
       {{"A", true}, {"B", true}, {"C", true}, {"D", false}},
       1,
       {{"A", true}, {"C", true}, {"D", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dataDir / "answers.txt");
    SetLive(c.before);
    OpenAllAnswers();
    TapRow(c.row, true);
    if (c.after.empty()) {
      EXPECT_EQ(Of(Live()), c.before);
      EXPECT_FALSE(FileSaved());
    } else {
      EXPECT_EQ(Of(Live()), c.after);
      EXPECT_EQ(Saved(), c.after);
    }
    EXPECT_EQ(Rows().size(), Live().GetAnswersContent().size());
    Page()->_okButton->onClick.Invoke();
  }
}

TEST_F(AllAnswersMenuTest, SwitchingOffStopsAtTwoSwitchedOnAnswers) {
  struct Case {
    const char* what;
    Answers before;
    int row;
    Answers after;  // empty: nothing happens
  };
  const Case cases[] = {
      {"off with two on", {{"A", true}, {"B", true}, {"C", false}}, 1, {}},
      {"on with two on", {{"A", true}, {"B", true}, {"C", false}}, 2, {{"A", true}, {"B", true}, {"C", true}}},
      {"off with three on", {{"A", true}, {"B", true}, {"C", true}}, 0, {{"A", false}, {"B", true}, {"C", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dataDir / "answers.txt");
    SetLive(c.before);
    OpenAllAnswers();
    TapRow(c.row, false);
    const Answers expected = c.after.empty() ? c.before : c.after;
    EXPECT_EQ(Of(Live()), expected);
    EXPECT_EQ(FileSaved(), !c.after.empty());
    if (FileSaved()) {
      EXPECT_EQ(Saved(), expected);
    }
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->active(), expected[i].second);
      EXPECT_EQ(rows[i]->_activeImage->sprite(), expected[i].second ? app::BallSettingsTemplate::kActiveSprite
                                                                    : app::BallSettingsTemplate::kUnActiveSprite);
    }
    Page()->_okButton->onClick.Invoke();
  }
}

TEST_F(AllAnswersMenuTest, BuiltInKeysShowTranslatedAndFollowTheLanguageOtherTextsShowAsTyped) {
  // The user typed "answer_yes" themselves: it is a key all the same.
  SetLive({{"answer_no", true}, {"answer_yes", true}, {"Ask again", true}, {"answer_yes ", true}});
  OpenAllAnswers();
  EXPECT_THAT(ShownTexts(), ElementsAre("No", "Yes", "Ask again", "answer_yes "));
  engine.Subsystem<engine::Localization>().SetCurrentLanguage("Russian");
  EXPECT_THAT(ShownTexts(), ElementsAre("Нет", "Да", "Ask again", "answer_yes "));
}

TEST_F(AllAnswersMenuTest, AddTakesAnyTextButTheEmptyOneAndClearsTheField) {
  SetLive({{"A", true}, {"B", true}});
  app::AllAnswersMenu* page = OpenAllAnswers();
  Type(page->_newAnswerField, "");
  page->_addAnswer->onClick.Invoke();
  EXPECT_EQ(Live().GetAnswersContent().size(), 2u);
  EXPECT_FALSE(FileSaved());

  Type(page->_newAnswerField, "   ");
  page->_addAnswer->onClick.Invoke();
  Frames(1);
  EXPECT_THAT(ShownTexts(), ElementsAre("A", "B", "   ")) << "blanks are an answer, shown as a blank row";
  EXPECT_EQ(page->_newAnswerField->text(), "");
  EXPECT_EQ(Saved(), (Answers{{"A", true}, {"B", true}, {"   ", true}}));
}

TEST_F(AllAnswersMenuTest, QuotesBackslashesAndCyrillicSurviveTheFile) {
  const std::string text = "Он сказал \"да\" \\ C:\\path\\ — ёЁ 'ok'";
  SetLive({{"A", true}, {"B", true}});
  app::AllAnswersMenu* page = OpenAllAnswers();
  Type(page->_newAnswerField, text);
  page->_addAnswer->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(Shown(Rows().back()), text);
  EXPECT_EQ(Saved(), (Answers{{"A", true}, {"B", true}, {text, true}}));
}

TEST_F(AllAnswersMenuTest, ResetBringsBackTheBuiltInAnswersAfterDeletingDownToTwo) {
  SetLive(Of(app::DefaultAnswers()));
  OpenAllAnswers();
  for (int i = 0; i < 25; ++i) TapRow(0, true);
  ASSERT_EQ(Live().GetAnswersContent().size(), 2u) << "deleting stops at two";
  TapRow(0, false);
  TapRow(1, false);
  EXPECT_EQ(Live().GetAnswersContent().size(), 2u);

  Page()->_resetButton->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(Of(Live()), Of(app::DefaultAnswers()));
  EXPECT_EQ(Rows().size(), app::DefaultAnswers().GetAnswersContent().size());
  EXPECT_EQ(Saved(), Of(app::DefaultAnswers()));
}

TEST_F(AllAnswersMenuTest, EveryOpeningShowsTheSetAsItIsNowWithNoLeftoverRows) {
  SetLive({{"A", true}, {"B", true}});
  app::AllAnswersMenu* page = OpenAllAnswers();
  page->_okButton->onClick.Invoke();
  EXPECT_TRUE(dialog->_ballsMenu->activeSelf());
  EXPECT_FALSE(page->gameObject()->activeSelf());

  Type(dialog->_answerField, "C");
  dialog->_addAnswer->onClick.Invoke();
  dialog->_lookAllAnswers->onClick.Invoke();
  // Before the old rows are gone at the end of the frame, only the new ones show.
  std::vector<app::AnswerTextField*> shown;
  page->_elementsParent->gameObject()->GetComponentsInChildren(shown);
  EXPECT_EQ(shown.size(), 3u);
  Frames(1);
  EXPECT_THAT(ShownTexts(), ElementsAre("A", "B", "C"));
  EXPECT_EQ(page->_elementsParent->gameObject()->childCount(), 3u);
  EXPECT_EQ(Rows()[2]->gameObject()->name(), "AnswerTextField[2]");
}

}  // namespace
