// The wheel editor on the live set: its limits, deletes, the keep-or-drop of
// its closing step, empty sets, and the preview wheel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/Messages.hpp"
#include "app/roulette/RouletteElement.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "tests/unit/ball/MessageCounter.hpp"
#include "tests/unit/roulette/RouletteSettingsFixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// Wheels are written as a name and row texts, where a leading "-" marks a row that is switched
// off; RowTexts and Describe give rows back in the same form.
class RouletteCreateMenuTest : public test::RouletteSettingsFixture {
 protected:
  static Strings Numbered(int n) {
    Strings rows;
    for (int i = 0; i < n; ++i) rows.push_back("R" + std::to_string(i));
    return rows;
  }
  // True only when both the button and the text field accept input, so a false result means at
  // least one of them is off.
  bool AddControlsOn() {
    return Adder()->_addButton->interactable() && Editor()->_addAnswer->interactable();
  }
};

TEST_F(RouletteCreateMenuTest, TheEditorOpensOnTheCurrentWheelWithItsRowsNameAndPreview) {
  SetLive({Wheel("A", {"a1", "a2"}), Wheel("Lunch", {"Pizza", "-Soup", "Salad"})}, 1);
  Open();
  EXPECT_EQ(Editor()->curId(), 1);
  EXPECT_EQ(Editor()->_nameField->text(), "Lunch");
  EXPECT_THAT(RowTexts(), ElementsAre("Pizza", "-Soup", "Salad"));
  ASSERT_EQ(Editor()->elements().size(), 2u) << "a sector per switched-on row";
  // Only the two switched-on rows share the circle, 360 / 2 = 180, so Salad's sector starts half a
  // turn round. Its index here is 1, not its row number 2.
  EXPECT_EQ(Editor()->elements()[1]->gameObject()->transform()->localEulerAngles().z, 180.0f);
}

TEST_F(RouletteCreateMenuTest, AStoredCurrentWheelPastTheEndOpensTheLastWheel) {
  // Index 7 in a set of two is brought back to 1, the last wheel.
  SetLive({Wheel("A", {"a1", "a2"}), Wheel("B", {"b1", "b2"})}, 7);
  Open();
  EXPECT_EQ(Editor()->curId(), 1);
  EXPECT_EQ(Editor()->_nameField->text(), "B");
}

TEST_F(RouletteCreateMenuTest, AddingStopsAtTenRowsWhateverTheEditorWasOpenedOn) {
  struct Case {
    const char* what;
    int openedOn;  // rows of the current wheel
    int edited;    // rows of the wheel then opened from the list
  };
  const Case cases[] = {
      {"opened on a full wheel, then a short one", 10, 3},
      {"opened on a short wheel, then a full one", 3, 10},
      {"opened on nine rows, then nine rows", 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLive({Wheel("Opened", Numbered(c.openedOn)), Wheel("Edited", Numbered(c.edited))}, 0);
    Open();
    EXPECT_EQ(AddControlsOn(), c.openedOn < 10);
    // Goes through the list so that the same open editor moves to a wheel with another row count.
    // Controls set only at the first opening would be wrong in the first two cases.
    ShowList();
    Tap(Views().at(1)->_editBtn);
    ASSERT_EQ(Editor()->curId(), 1);
    EXPECT_EQ(AddControlsOn(), c.edited < 10) << "refreshed at every opening";
    // Each round tries two rows, so that every case runs into the limit: three rows grow to 5, 7,
    // 9 and then 10, where the last direct call is refused.
    for (int i = 0; i < 4; ++i) {
      AddRow("more");
      Editor()->AddText("direct");  // the editor holds the limit even past its controls
    }
    EXPECT_EQ(Live().GetRoulette(1).GetRouletteContent().size(), 10u);
    EXPECT_EQ(Rows().size(), 10u);
    EXPECT_FALSE(AddControlsOn());
    Close();
  }
}

TEST_F(RouletteCreateMenuTest, ANewWheelCanAlwaysGetRows) {
  SetLive({Wheel("Full", Numbered(10))}, 0);
  Open();
  ASSERT_FALSE(AddControlsOn());
  Tap(Editor()->_createNewRoulette);
  EXPECT_TRUE(AddControlsOn()) << "refreshed after a new wheel";
  AddRow("First");
  EXPECT_THAT(RowTexts(), ElementsAre("First"));
  EXPECT_EQ(Editor()->_addAnswer->text(), "") << "the add field empties after each row";
}

TEST_F(RouletteCreateMenuTest, DeletingAFullWheelsRowGivesTheAddControlsBack) {
  SetLive({Wheel("Full", Numbered(10))}, 0);
  Open();
  // The second argument picks the action: true deletes the row, false flips its switch. Nine rows
  // remain, one below the limit.
  TapRow(4, true);
  EXPECT_TRUE(AddControlsOn());
}

TEST_F(RouletteCreateMenuTest, SwitchingOffNeverLeavesFewerThanTwoRowsOn) {
  struct Case {
    const char* what;
    Strings rows;
    int tapped;
    Strings after;
  };
  // A refused tap leaves "after" equal to "rows", as in the second and fifth cases. Switching on
  // is accepted from any count, since deletes can leave fewer than two rows on.
  const Case cases[] = {
      {"off with three on", {"A", "B", "C"}, 0, {"-A", "B", "C"}},
      {"off with two on", {"A", "B", "-C"}, 1, {"A", "B", "-C"}},
      {"on with two on", {"A", "B", "-C"}, 2, {"A", "B", "C"}},
      {"on with one on", {"A", "-B", "-C"}, 1, {"A", "B", "-C"}},
      {"off with one on", {"A", "-B"}, 0, {"A", "-B"}},
      {"on with none on (left so by deletes)", {"-A", "-B"}, 1, {"-A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLive({Wheel("W", c.rows)}, 0);
    Open();
    TapRow(c.tapped, false);
    EXPECT_EQ(RowTexts(), c.after) << "what the rows show";
    for (auto* row : Rows()) {
      const engine::Color shade = row->_text->gameObject()->GetComponent<engine::Text>()->color();
      EXPECT_EQ(shade, row->active() ? engine::Color::White() : engine::Color(0.5f, 0.5f, 0.5f, 1))
          << "an off row is grey, whether built off or just switched off";
    }
    // Builds the form Describe uses, for example "W: -A B C", so the rows shown and the set itself
    // are held to the same list.
    std::string wheel = "W:";
    for (const auto& row : c.after) wheel += " " + row;
    EXPECT_THAT(Describe(Live()), ElementsAre(wheel)) << "what the set holds";
    int on = 0;
    for (const auto& row : c.after) on += row[0] != '-';
    EXPECT_EQ(static_cast<int>(Editor()->elements().size()), on) << "the preview follows";
    Close();
  }
}

TEST_F(RouletteCreateMenuTest, TheEditorItselfRefusesASwitchOffBelowTwo) {
  SetLive({Wheel("W", {"A", "B", "-C"})}, 0);
  Open();
  // Calls the editor directly, past the row's own switch. With A and B on, switching A off is
  // refused; once C is on there are three, and the same call goes through.
  Editor()->ToggleRow(0, false);
  EXPECT_THAT(Describe(Live()), ElementsAre("W: A B -C"));
  Editor()->ToggleRow(2, true);
  Editor()->ToggleRow(0, false);
  EXPECT_THAT(Describe(Live()), ElementsAre("W: -A B C"));
}

TEST_F(RouletteCreateMenuTest, DeletingARowShiftsTheRowsBehindItAndTheyKeepTheirColours) {
  SetLive({Wheel("W", {"A", "B", "-C", "D"})}, 0);
  Open();
  // Copied before the delete, because D then moves from index 3 to index 2.
  const engine::Color colourOfD = Live().GetRoulette(0).GetRouletteContent()[3].Color;
  TapRow(1, true);
  EXPECT_THAT(RowTexts(), ElementsAre("A", "-C", "D"));
  EXPECT_THAT(Describe(Live()), ElementsAre("W: A -C D"));
  const auto rows = Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->id(), static_cast<int>(i)) << "numbered afresh";
  // The colour travels with the row and is not worked out again from its new index.
  EXPECT_EQ(Live().GetRoulette(0).GetRouletteContent()[2].Color, colourOfD);
  EXPECT_EQ(Editor()->elements().size(), 2u);
  TapRow(2, false);  // the row that was D: it switches off by its new number
  EXPECT_THAT(Describe(Live()), ElementsAre("W: A -C D")) << "two on: refused";
  // Switches -C on, which also shows that the refused tap before it left the row numbers usable.
  TapRow(1, false);
  EXPECT_THAT(Describe(Live()), ElementsAre("W: A C D"));
}

TEST_F(RouletteCreateMenuTest, NewRowsTakeThePaletteColourOfTheirIndex) {
  SetLive({Wheel("W", {})}, 0);
  Open();
  const std::vector<engine::Color> six(app::DefaultRoulettes::Palette().begin(),
                                       app::DefaultRoulettes::Palette().begin() + 6);
  // A palette shorter than the row limit makes the last rows wrap; six colours for ten rows reach
  // the wrap at row 6.
  Editor()->_colors = six;
  for (int i = 0; i < 10; ++i) AddRow("R" + std::to_string(i));
  // The wrap skips colour 0: row 6 takes colour 1 and row 9 takes colour 4. On a seven-row wheel,
  // row 6 lies next to row 0, which already has colour 0.
  const int expected[] = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4};
  const auto& rows = Live().GetRoulette(0).GetRouletteContent();
  ASSERT_EQ(rows.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)].Color, six[static_cast<std::size_t>(expected[i])]) << i;
}

// What closing the dialog keeps of the wheel the editor was on, and which wheel is current after.
TEST_F(RouletteCreateMenuTest, ClosingKeepsACompleteWheelAndDropsAnIncompleteOne) {
  struct Case {
    const char* what;
    // The edits reach the fixture through a reference to the base test class, so the helpers they
    // call must be public there, not protected.
    std::function<void(RouletteCreateMenuTest&)> edit;
    Strings after;
    int current;
  };
  // A wheel is kept when it has a non-empty name and at least two rows. A kept new wheel becomes
  // current as number 2; a dropped one leaves the current number at 1. Cutting B to one row also
  // leaves 1, though only wheel 0 remains; a number past the end opens the last wheel.
  const std::vector<Case> cases = {
      {"the current wheel, unchanged", [](auto&) {}, {"A: a1 a2", "B: b1 b2"}, 1},
      {"the current wheel cut to one row", [](auto& t) { t.TapRow(0, true); }, {"A: a1 a2"}, 1},
      {"a new wheel, named, two rows",
       [](auto& t) {
         t.Tap(t.Editor()->_createNewRoulette);
         t.Name("Mine");
         t.AddRow("x");
         t.AddRow("y");
       },
       {"A: a1 a2", "B: b1 b2", "Mine: x y"},
       2},
      {"a new wheel with rows and no name",
       [](auto& t) {
         t.Tap(t.Editor()->_createNewRoulette);
         t.AddRow("x");
         t.AddRow("y");
       },
       {"A: a1 a2", "B: b1 b2"},
       1},
      {"a new wheel, named, one row",
       [](auto& t) {
         t.Tap(t.Editor()->_createNewRoulette);
         t.Name("Mine");
         t.AddRow("x");
       },
       {"A: a1 a2", "B: b1 b2"},
       1},
      {"a new wheel named with an empty text",
       [](auto& t) {
         t.Tap(t.Editor()->_createNewRoulette);
         t.Name("");
         t.AddRow("x");
         t.AddRow("y");
       },
       {"A: a1 a2", "B: b1 b2"},
       1},
      {"a name typed and never confirmed",
       [](auto& t) {
         t.Tap(t.Editor()->_createNewRoulette);
         t.AddRow("x");
         t.AddRow("y");
         // Typed straight into the field without the confirming step, yet closing still takes the
         // text as the name.
         t.Editor()->_nameField->Type("Typed");
       },
       {"A: a1 a2", "B: b1 b2", "Typed: x y"},
       2},
      {"wheel 0 opened from the list, unchanged",
       [](auto& t) {
         t.ShowList();
         // Opening a wheel for editing is enough to make it current at closing, even with no
         // change.
         t.Tap(t.Views().at(0)->_editBtn);
       },
       {"A: a1 a2", "B: b1 b2"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the file of the case before, so a closing that saves nothing cannot pass on old
    // contents. Removing a file that does not exist is no error.
    std::filesystem::remove(dataDir / "roulettes.txt");
    SetLive({Wheel("A", {"a1", "a2"}), Wheel("B", {"b1", "b2"})}, 1);
    Open();
    c.edit(*this);
    Close();
    EXPECT_FALSE(SettingsOpen());
    EXPECT_EQ(Describe(Live()), c.after);
    EXPECT_EQ(Saved(), c.after) << "saved at closing";
    EXPECT_EQ(Current(), c.current);
  }
}

TEST_F(RouletteCreateMenuTest, ASecondNewWheelLeavesNoUnnamedWheelBehind) {
  SetLive({Wheel("A", {"a1", "a2"})}, 0);
  Open();
  Tap(Editor()->_createNewRoulette);
  AddRow("lost");
  Tap(Editor()->_createNewRoulette);
  // The unnamed wheel and its row "lost" are replaced, not added to: the new wheel takes the same
  // index 1. Describe shows a wheel without a name as "empty".
  EXPECT_THAT(Describe(Live()), ElementsAre("A: a1 a2", "empty:"));
  EXPECT_EQ(Editor()->curId(), 1);
  EXPECT_THAT(RowTexts(), IsEmpty());
  Name("Kept");
  Tap(Editor()->_createNewRoulette);
  EXPECT_THAT(Describe(Live()), ElementsAre("A: a1 a2", "Kept:", "empty:")) << "a named wheel stays as it is";
  Close();
  // Closing judges only the wheel the editor is on. The unnamed one goes, while "Kept" stays
  // although it has no rows.
  EXPECT_THAT(Saved(), ElementsAre("A: a1 a2", "Kept:"));
}

TEST_F(RouletteCreateMenuTest, OnAnEmptySetTheEditorShowsNothingRefusesRowEditsAndStillSaves) {
  SetLive({}, 3);
  Open();
  // With no wheel to clamp the stored 3 to, the editor stands on -1, and each call below has to
  // cope with that index.
  EXPECT_EQ(Editor()->curId(), -1);
  EXPECT_THAT(RowTexts(), IsEmpty());
  EXPECT_EQ(Editor()->_nameField->text(), "");
  EXPECT_TRUE(Editor()->elements().empty());
  EXPECT_FALSE(AddControlsOn());
  EXPECT_FALSE(Editor()->_nameField->interactable());
  Editor()->AddText("x");
  Editor()->ToggleRow(0, false);
  Editor()->DeleteRow(0);
  Name("Nothing");
  Tap(Editor()->_createButton);
  EXPECT_EQ(Live().GetRouletteCount(), 0);
  EXPECT_TRUE(SettingsOpen());
  Close();
  // An empty list alone would not show that closing wrote anything, so the save is checked
  // separately.
  EXPECT_TRUE(FileSaved());
  EXPECT_THAT(Saved(), IsEmpty());
}

TEST_F(RouletteCreateMenuTest, AWheelCanBeMadeFromAnEmptySet) {
  SetLive({}, 0);
  Open();
  Tap(Editor()->_createNewRoulette);
  EXPECT_TRUE(Editor()->_nameField->interactable());
  Name("First");
  AddRow("x");
  AddRow("y");
  // Made just before the tap, so broadcasts from the edits above are not counted.
  test::MessageCounter rebuilds(app::Messages::REBUILD_ROULETTE);
  Tap(Editor()->_createButton);
  EXPECT_FALSE(SettingsOpen());
  EXPECT_GE(rebuilds.count, 1);
  EXPECT_THAT(Saved(), ElementsAre("First: x y"));
  EXPECT_EQ(Current(), 0);
}

TEST_F(RouletteCreateMenuTest, TheCreateButtonFlashesWhatIsMissingAndFinishesACompleteWheel) {
  SetLive({Wheel("A", {"a1", "a2"})}, 0);
  Open();
  Tap(Editor()->_createNewRoulette);
  // Lives through all three taps on the create button, so the zero below covers both refused ones.
  test::MessageCounter rebuilds(app::Messages::REBUILD_ROULETTE);
  engine::Graphic* nameHint = Editor()->_nameField->placeholder();
  engine::Graphic* addHint = Editor()->_addAnswer->placeholder();
  // Read before the first flash, as the colour the hint must return to.
  const engine::Color rest = nameHint->color();

  const auto red = [](engine::Graphic* hint) { return hint->color().r > 0.9f && hint->color().g < 0.15f; };
  Tap(Editor()->_createButton);
  Frames(23);  // about 0.4 s: red
  EXPECT_TRUE(red(nameHint)) << "no name yet";
  // Name and rows are both missing here, but only the name is flagged; the row count gets its turn
  // once there is a name.
  EXPECT_FALSE(red(addHint));
  // 63 frames after the tap, a little over a second, the flash must be over.
  Frames(40);
  EXPECT_EQ(nameHint->color(), rest) << "back to its own colour";

  Name("Mine");
  AddRow("x");
  Tap(Editor()->_createButton);
  Frames(23);
  EXPECT_TRUE(red(addHint)) << "one row is too few";
  EXPECT_EQ(rebuilds.count, 0);
  EXPECT_TRUE(SettingsOpen());

  AddRow("y");
  Tap(Editor()->_createButton);
  EXPECT_FALSE(SettingsOpen());
  EXPECT_EQ(Current(), 1);
  EXPECT_THAT(Saved(), ElementsAre("A: a1 a2", "Mine: x y"));
  EXPECT_GE(rebuilds.count, 1);
}

TEST_F(RouletteCreateMenuTest, ABuiltInNameShowsTranslatedAndConfirmingItStoresTheTranslation) {
  SetLive({Wheel("roulette_wheel_yes_no", {"roulette_yes", "roulette_no", "Maybe"})}, 0);
  engine.Subsystem<engine::Localization>().SetCurrentLanguage("Russian");
  Open();
  EXPECT_EQ(Editor()->_nameField->text(), "Да или нет?");
  EXPECT_THAT(RowTexts(), ElementsAre("Да", "Нет", "Maybe"));
  // Confirms the field as it stands, without typing. The shown text replaces the term, so the set
  // now holds the Russian words themselves.
  Editor()->_nameField->onEndEdit.Invoke(Editor()->_nameField->text());
  EXPECT_EQ(Live().GetRoulette(0).GetRouletteName(), "Да или нет?");
}

TEST_F(RouletteCreateMenuTest, NamesAndRowsStopAtTheirLengthLimits) {
  SetLive({Wheel("W", {"a", "b"})}, 0);
  Open();
  // The text is cut at the limit, not refused: 60 letters leave 40, and 150 below leave 100. Each
  // letter is one byte, so size() counts characters here.
  Editor()->_nameField->SetText(std::string(60, 'n'));
  EXPECT_EQ(Editor()->_nameField->text().size(), 40u);
  Editor()->_addAnswer->SetText(std::string(150, 'r'));
  EXPECT_EQ(Editor()->_addAnswer->text().size(), 100u);
}

TEST_F(RouletteCreateMenuTest, PreviewSectorsIgnoreTheRealWheelsSpin) {
  SetLive({Wheel("W", {"A", "B", "C"})}, 0);
  Open();
  ASSERT_EQ(Editor()->elements().size(), 3u);
  std::vector<engine::Vector3> before;
  for (const auto& sector : Editor()->elements()) before.push_back(sector->transform()->position());
  // Listens before the broadcasts below, which are those of a real spin: a stop for each of the
  // three sector ids, then a start. A preview sector that answered them would move or report
  // completion.
  test::MessageCounter complete(app::Messages::ROULETTE_COMPLETE);
  for (int id = 0; id < 3; ++id) app::library::Messenger::Broadcast(app::Messages::ROULETTE_STOPPED, app::library::Bundle().Set("id", id));
  app::library::Messenger::Broadcast(app::Messages::ROULETTE_START);
  // Gives a movement spread over many frames time to show before the positions are compared.
  Frames(120);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Editor()->elements()[i]->transform()->position(), before[i]);
  EXPECT_EQ(complete.count, 0);
}

}  // namespace
