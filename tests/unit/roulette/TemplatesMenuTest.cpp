// The list of wheels and the dialog around it: choosing, editing and deleting
// a wheel, reverting all wheels after a question, and the wheel's rebuild
// whenever the dialog closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/Messages.hpp"
#include "app/dialogs/ThreeButtonDialog.hpp"
#include "tests/unit/ball/MessageCounter.hpp"
#include "tests/unit/roulette/RouletteSettingsFixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

class TemplatesMenuTest : public test::RouletteSettingsFixture {
 protected:
  // Wheel 0 is named by a translation key and the other two by plain text, so one list shows both
  // kinds of name. `current` is the place, counted from 0, of the wheel in use.
  void SetThree(int current) {
    SetLive({Wheel("roulette_wheel_yes_no", {"roulette_yes", "roulette_no"}), Wheel("Lunch", {"Pizza", "Soup"}),
             Wheel("Who", {"Ann", "Bob", "Cid"})},
            current);
  }
  // Looked up afresh at each call, and the find skips inactive objects, so null means that no
  // question is showing.
  app::ThreeButtonDialog* Question() { return engine.scene().FindObjectOfType<app::ThreeButtonDialog>(); }
  Strings BuiltInNames() {
    Strings names;
    // Held in a local for the whole loop: if Wheels() returns by value, a range-for straight over
    // Wheels().GetContent() may outlive the temporary it walks.
    const app::RouletteVariants builtIn = app::DefaultRoulettes::Wheels();
    for (const auto& wheel : builtIn.GetContent()) names.push_back(wheel.GetRouletteName());
    return names;
  }
  // Gives names as stored, so the first wheel of SetThree reads as its key here and as "Yes or
  // no?" in ListNames.
  Strings LiveNames() {
    Strings names;
    for (const auto& wheel : Live().GetContent()) names.push_back(wheel.GetRouletteName());
    return names;
  }
};

TEST_F(TemplatesMenuTest, TheListShowsABuiltInNameTranslatedAndTheUsersVerbatim) {
  SetThree(0);
  Open();
  EXPECT_TRUE(settings->_newRouletteMenu->activeSelf()) << "the editor shows first";
  EXPECT_FALSE(settings->_templatesMenu->activeSelf());
  ShowList();
  EXPECT_FALSE(settings->_newRouletteMenu->activeSelf());
  EXPECT_THAT(ListNames(), ElementsAre("Yes or no?", "Lunch", "Who"));
  EXPECT_EQ(Views()[2]->gameObject()->name(), "RouletteTemplate[2]");
  // The language changes while the list is open and nothing reopens it, so the views already on
  // screen have to take up the new text.
  engine.Subsystem<engine::Localization>().SetCurrentLanguage("Russian");
  EXPECT_THAT(ListNames(), ElementsAre("Да или нет?", "Lunch", "Who")) << "follows the language";
}

TEST_F(TemplatesMenuTest, ChoosingAWheelMakesItCurrentAndClosesTheDialog) {
  SetThree(0);
  Open();
  ShowList();
  // Made after the dialog and its list are open, so it counts only what the tap sets off.
  test::MessageCounter rebuilds(app::Messages::REBUILD_ROULETTE);
  Tap(Views()[2]->_choosePart);
  EXPECT_EQ(Current(), 2);
  EXPECT_FALSE(SettingsOpen());
  EXPECT_EQ(rebuilds.count, 2) << "the choice's, then the closing dialog's";
  EXPECT_THAT(LiveNames(), ElementsAre("roulette_wheel_yes_no", "Lunch", "Who"));
}

// Wheel 1, "Lunch", is in use when wheel 0 goes. The rest move down one place, "Lunch" to 0 and
// "Who" from 2 to 1, while the stored identifier stays 1 and so comes to mean "Who".
TEST_F(TemplatesMenuTest, DeletingIsOneTapThatSavesAndKeepsTheStoredCurrentWheel) {
  SetThree(1);
  Open();
  ShowList();
  Tap(Views()[0]->_deleteBtn);
  EXPECT_THAT(ListNames(), ElementsAre("Lunch", "Who"));
  EXPECT_EQ(Views()[1]->id(), 1);
  EXPECT_FALSE(Views()[0]->_currentMark->activeSelf());
  EXPECT_TRUE(Views()[1]->_currentMark->activeSelf()) << "the wheel the stored identifier now names";
  // Read without closing the dialog first, so the save belongs to the delete itself.
  EXPECT_THAT(Saved(), ElementsAre("Lunch: Pizza Soup", "Who: Ann Bob Cid"));
  EXPECT_EQ(Current(), 1) << "the stored identifier now names the wheel that was wheel 2";
  EXPECT_EQ(Question(), nullptr) << "a single delete asks nothing";
}

TEST_F(TemplatesMenuTest, EditingAWheelOpensItInTheEditorAndLeavingKeepsItCurrent) {
  SetThree(0);
  Open();
  ShowList();
  Tap(Views()[1]->_editBtn);
  EXPECT_TRUE(settings->_newRouletteMenu->activeSelf());
  EXPECT_FALSE(settings->_templatesMenu->activeSelf());
  EXPECT_EQ(Editor()->curId(), 1);
  EXPECT_EQ(Editor()->_nameField->text(), "Lunch");
  EXPECT_THAT(RowTexts(), ElementsAre("Pizza", "Soup"));
  ShowList();
  EXPECT_THAT(ListNames(), ElementsAre("Yes or no?", "Lunch", "Who"));
  // Wheel 0 was in use at the start: editing wheel 1 makes it the current one, and going back to
  // the list does not undo that.
  EXPECT_EQ(Current(), 1);
}

TEST_F(TemplatesMenuTest, RevertAllAsksFirstAndNoLeavesEveryWheel) {
  SetThree(2);
  Open();
  ShowList();
  Tap(List()->_revertAll);
  app::ThreeButtonDialog* question = Question();
  ASSERT_NE(question, nullptr);
  EXPECT_THAT(LiveNames(), ElementsAre("roulette_wheel_yes_no", "Lunch", "Who")) << "nothing before the answer";
  Tap(question->_negativeButton);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_THAT(ListNames(), ElementsAre("Yes or no?", "Lunch", "Who"));
  EXPECT_EQ(Current(), 2);
  EXPECT_TRUE(SettingsOpen());
}

TEST_F(TemplatesMenuTest, RevertAllBringsBackCopiesOfTheBuiltInWheels) {
  SetThree(2);
  Open();
  ShowList();
  Tap(List()->_revertAll);
  ASSERT_NE(Question(), nullptr);
  Tap(Question()->_positiveButton);
  EXPECT_EQ(LiveNames(), BuiltInNames());
  EXPECT_EQ(ListNames().size(), BuiltInNames().size());
  EXPECT_EQ(ListNames()[0], "Yes or no?");
  // Wheel 2 was in use before the revert, which also sets the choice back to the first wheel.
  EXPECT_EQ(Current(), 0);
  EXPECT_EQ(Saved(), Describe(app::DefaultRoulettes::Wheels()));

  // The copies change on their own: renaming and cutting the first wheel in
  // the editor leaves the built-in wheel whole, and a second revert restores it.
  Tap(Views()[0]->_editBtn);
  Name("Mine");
  TapRow(1, true);
  AddRow("Maybe");
  AddRow("Later");
  ShowList();
  EXPECT_EQ(ListNames()[0], "Mine");
  // The editor worked on the live wheel. Had that wheel shared its rows with the built-in one, the
  // rows added above would be counted here.
  EXPECT_EQ(app::DefaultRoulettes::Wheels().GetRoulette(0).GetRouletteContent().size(), 2u);
  Tap(List()->_revertAll);
  Tap(Question()->_positiveButton);
  EXPECT_EQ(ListNames()[0], "Yes or no?");
  EXPECT_EQ(Describe(Live()), Describe(app::DefaultRoulettes::Wheels()));
}

// Deletes from the front and asks for the views again before each tap, because the places shift;
// three taps empty the list. The empty state then has to survive the editor, a close and a
// reopening before the revert ends it.
TEST_F(TemplatesMenuTest, WithEveryWheelDeletedTheListStaysUsableAndRevertBringsThemBack) {
  SetThree(0);
  Open();
  ShowList();
  while (!Views().empty()) Tap(Views()[0]->_deleteBtn);
  EXPECT_EQ(Live().GetRouletteCount(), 0);
  EXPECT_TRUE(List()->_emptyText->activeSelf());
  EXPECT_THAT(Saved(), IsEmpty());

  ShowEditor();
  EXPECT_EQ(Editor()->curId(), -1) << "an editor with nothing to edit";
  Close();
  EXPECT_FALSE(SettingsOpen());
  // Leaving an editor that has no wheel must not create one, nor may closing put the built-in
  // wheels back by itself.
  EXPECT_EQ(Live().GetRouletteCount(), 0);

  Open();
  ShowList();
  EXPECT_TRUE(List()->_emptyText->activeSelf());
  Tap(List()->_revertAll);
  Tap(Question()->_positiveButton);
  EXPECT_EQ(LiveNames(), BuiltInNames());
  EXPECT_FALSE(List()->_emptyText->activeSelf());
}

TEST_F(TemplatesMenuTest, EveryWayOfClosingTellsTheWheelOnce) {
  SetThree(0);
  Open();
  // Starts counting after the first Open and is kept for both rounds, so the total of 2 at the end
  // also shows that opening again and showing the list send nothing.
  test::MessageCounter rebuilds(app::Messages::REBUILD_ROULETTE);
  Close();
  EXPECT_EQ(rebuilds.count, 1);
  Open();
  ShowList();
  // Fires the button's event directly, so a frame is run by hand before looking whether the dialog
  // has gone.
  settings->_hideDialogButtonArea->onClick.Invoke();
  Frames(1);
  EXPECT_FALSE(SettingsOpen());
  EXPECT_EQ(rebuilds.count, 2);
}

TEST_F(TemplatesMenuTest, AnEditMessageWithoutAnIdChangesNothing) {
  SetThree(0);
  Open();
  ShowList();
  // Wheel 1 exists, so only the form of the message can stop it: here the id is text instead of a
  // number, and the next message carries no bundle at all.
  app::library::Messenger::Broadcast(app::Messages::EDIT_ROULETTE, app::library::Bundle().Set("id", std::string("1")));
  app::library::Messenger::Broadcast(app::Messages::EDIT_ROULETTE);
  EXPECT_TRUE(settings->_templatesMenu->activeSelf());
}

}  // namespace
