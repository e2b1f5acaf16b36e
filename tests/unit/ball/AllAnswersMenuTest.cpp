/*
 * Checks the page that lists all the answers: deleting, switching, adding and resetting them, and
 * how its rows follow the set. Each test puts a set in place, opens the page, acts through rows
 * and buttons, and then compares three things: the live set, the rows shown and the saved file.
 * The page holds rows only for the answers in view, so a row is tied to its answer by its id and
 * not by its place among the rows. The tests at the end use a very long list to check how rows are
 * recycled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/scene/BallSettingsTemplate.hpp"
#include "app/scene/DefaultAnswers.hpp"
#include "app/view/OptimizedTypedListView.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "tests/unit/ball/BallSettingsFixture.hpp"

namespace {

using ::testing::ElementsAre;
using Answers = test::BallSettingsFixture::Answers;

class AllAnswersMenuTest : public test::BallSettingsFixture {};

TEST_F(AllAnswersMenuTest, DeletingTheFirstOfThreeRebuildsTheRowsAndSavesTheRest) {
  SetLive({{"A", true}, {"B", true}, {"C", true}});
  OpenAllAnswers();
  ASSERT_THAT(ShownTexts(), ElementsAre("A", "B", "C"));
  // The flag picks the part of the row to tap: true is its delete button, false its on/off switch.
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
  // Two rules meet here: at least two answers must remain, and at least two of them switched on.
  // With A and B on and C off, deleting A would leave only B on and is refused, while deleting C
  // leaves both on and goes through.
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
    // The file of the case before has to go first, or the check that nothing was saved would find
    // it.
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
    // Closes the page so that the next case opens it afresh on its own set.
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
  // Switching off needs three answers on, since two must stay on afterwards. Switching on has no
  // such limit here.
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
    // The file is written exactly when the set changed; a refused tap must leave no file behind.
    EXPECT_EQ(FileSaved(), !c.after.empty());
    if (FileSaved()) {
      EXPECT_EQ(Saved(), expected);
    }
    const auto rows = Rows();
    // The loop below pairs rows with answers by index, so the counts have to agree first.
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
  // The page stays open: the rows on show have to change their texts without being opened again.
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

  // Three blanks are not trimmed to an empty text, so they pass the check that has just refused
  // "".
  Type(page->_newAnswerField, "   ");
  page->_addAnswer->onClick.Invoke();
  Frames(1);
  EXPECT_THAT(ShownTexts(), ElementsAre("A", "B", "   ")) << "blanks are an answer, shown as a blank row";
  EXPECT_EQ(page->_newAnswerField->text(), "");
  EXPECT_EQ(Saved(), (Answers{{"A", true}, {"B", true}, {"   ", true}}));
}

TEST_F(AllAnswersMenuTest, QuotesBackslashesAndCyrillicSurviveTheFile) {
  // In the literal each doubled backslash is one character, so the answer holds single backslashes
  // and plain double quotes, the characters most easily lost when a file format escapes its texts.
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
  // There are 19 built-in answers, so 17 deletions reach two. The other eight taps have to be
  // refused.
  for (int i = 0; i < 25; ++i) TapRow(0, true);
  ASSERT_EQ(Live().GetAnswersContent().size(), 2u) << "deleting stops at two";
  TapRow(0, false);
  TapRow(1, false);
  EXPECT_EQ(Live().GetAnswersContent().size(), 2u);

  Page()->_resetButton->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(Of(Live()), Of(app::DefaultAnswers()));
  // Only the rows in view exist, and position 0 is the bottom of the list, so the last answer has
  // a row only after this scroll.
  ScrollRowsTo(0);
  ASSERT_FALSE(Rows().empty());
  EXPECT_EQ(Rows().back()->id(), 18) << "the page lists every built-in answer again";
  EXPECT_EQ(Saved(), Of(app::DefaultAnswers()));
}

TEST_F(AllAnswersMenuTest, EveryOpeningShowsTheSetAsItIsNowWithNoLeftoverRows) {
  SetLive({{"A", true}, {"B", true}});
  app::AllAnswersMenu* page = OpenAllAnswers();
  page->_okButton->onClick.Invoke();
  EXPECT_TRUE(dialog->_ballsMenu->activeSelf());
  EXPECT_FALSE(page->gameObject()->activeSelf());

  // The third answer is added from the other menu while this page is closed, so the page cannot
  // rely on the rows of its last opening.
  Type(dialog->_answerField, "C");
  dialog->_addAnswer->onClick.Invoke();
  dialog->_lookAllAnswers->onClick.Invoke();
  // Before the old rows are gone at the end of the frame, only the new ones show.
  std::vector<app::AnswerTextField*> shown;
  page->_elementsParent->gameObject()->GetComponentsInChildren(shown);
  EXPECT_EQ(shown.size(), 3u);
  Frames(1);
  EXPECT_THAT(ShownTexts(), ElementsAre("A", "B", "C"));
  // Counts all children, hidden ones too, so the old rows must be gone by now and not merely
  // switched off.
  EXPECT_EQ(page->_elementsParent->gameObject()->childCount(), 3u);
  EXPECT_EQ(Rows()[2]->gameObject()->name(), "AnswerTextField[2]");
}

}  // namespace

namespace {

// Gives null for an object whose transform is not a RectTransform, so it is meant for laid-out UI
// objects only.
engine::RectTransform* RectOf(engine::GameObject* object) {
  return dynamic_cast<engine::RectTransform*>(object->transform());
}

// An answers file of 20,000 (written by another program: the page itself stops adding at twenty).
class LongAnswersMenuTest : public AllAnswersMenuTest {
 protected:
  static constexpr int kCount = 20000;
  void SetUp() override {
    AllAnswersMenuTest::SetUp();
    Answers many;
    // Every third answer is off, so a recycled row that keeps the state of a neighbour's answer
    // can be noticed. More than 13,000 are on, far from the limit of two that blocks switching off
    // or deleting.
    for (int i = 0; i < kCount; ++i) many.emplace_back("Answer " + std::to_string(i), i % 3 != 0);
    SetLive(many);
  }
  // Every row in view shows its own answer, and no spare row carries an answer's name.
  void ExpectRowsMatchTheirAnswers() {
    for (app::AnswerTextField* row : Rows()) {
      EXPECT_EQ(Shown(row), Live().GetAnswerText(row->id()));
      EXPECT_EQ(row->active(), Live().GetAnswerActive(row->id()));
      EXPECT_EQ(row->gameObject()->name(), "AnswerTextField[" + std::to_string(row->id()) + "]");
    }
    for (engine::GameObject* child : Page()->_elementsParent->gameObject()->children()) {
      // A switched-off child is a spare row waiting for reuse. It must have lost its index, or a
      // search by name could find it in place of the row that really shows that answer.
      if (!child->activeSelf()) {
        EXPECT_EQ(child->name(), "AnswerTextField");
      }
    }
  }
};

TEST_F(LongAnswersMenuTest, OpensWithTheRowsInViewOnlyLaidOutAsAFullListWould) {
  app::AllAnswersMenu* page = OpenAllAnswers();
  const auto rows = Rows();
  // Seven rows end at 16 + 7 * 110 + 6 * 10 = 846 and the eighth starts at 856, so the top of the
  // list shows 14 units of it. The upper limit leaves room for one row more.
  ASSERT_GE(rows.size(), 7u) << "the window of 870 holds seven rows and a part";
  EXPECT_LE(rows.size(), 9u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->id(), static_cast<int>(i));
  ExpectRowsMatchTheirAnswers();

  // 16 in from the card's edges, 110 high and 10 apart, the list as long as all of them.
  engine::RectTransform* content = RectOf(page->_elementsParent->gameObject());
  // The padding, rows and gaps add up to 2,400,022, small enough for a float to hold exactly.
  EXPECT_FLOAT_EQ(content->size().y, 2 * 16 + kCount * 110.0f + (kCount - 1) * 10.0f);
  for (std::size_t i = 0; i < 2; ++i) {
    const engine::Rect r = RectOf(rows[i]->gameObject())->rect();
    const engine::Vector2 at = RectOf(rows[i]->gameObject())->anchoredPosition();
    EXPECT_FLOAT_EQ(r.width, content->size().x - 32);
    EXPECT_FLOAT_EQ(r.height, 110);
    // The position is the row's middle measured down from the top, hence half a height of 55: -71
    // for the first row and -191 for the second.
    EXPECT_FLOAT_EQ(at.y, -(16 + 55 + 120.0f * static_cast<float>(i)));
  }
}

TEST_F(LongAnswersMenuTest, ScrollingReusesTheRowsAndEachActsOnItsOwnAnswer) {
  app::AllAnswersMenu* page = OpenAllAnswers();
  Frames(1);
  const int made = page->_list->ViewsCreated();
  // The jumps go both ways and end at 0, the bottom, which the checks after the loop depend on.
  for (float at : {0.0f, 0.5f, 1.0f, 0.25f, 0.0f}) {
    SCOPED_TRACE(at);
    ScrollRowsTo(at);
    ASSERT_FALSE(Rows().empty());
    ExpectRowsMatchTheirAnswers();
  }
  EXPECT_EQ(Rows().back()->id(), kCount - 1) << "the bottom shows the last answer";
  // One more row is fair: at the top eight rows touch the window, but in between a part can show
  // at both ends, which makes nine.
  EXPECT_LE(page->_list->ViewsCreated(), made + 1) << "rows that left the window came back for those that entered";

  // At the bottom, after all that recycling: delete the last row and switch the first in view.
  TapRow(static_cast<int>(Rows().size()) - 1, true);
  ASSERT_EQ(Live().GetAnswersContent().size(), static_cast<std::size_t>(kCount - 1));
  EXPECT_EQ(Live().GetAnswersContent().back().Text, "Answer " + std::to_string(kCount - 2));
  // Read only after the deletion, which can shift the rows in view. Only the last answer was
  // removed, so the ones before it keep their index and the number in the text still equals the
  // id.
  const int first = Rows().front()->id();
  const bool wasOn = Live().GetAnswerActive(first);
  TapRow(0, false);
  EXPECT_EQ(Live().GetAnswerActive(first), !wasOn);
  EXPECT_EQ(Live().GetAnswerText(first), "Answer " + std::to_string(first));
  ExpectRowsMatchTheirAnswers();
  EXPECT_EQ(Saved().size(), static_cast<std::size_t>(kCount - 1));
}

}  // namespace
