/*
 * Checks the in-memory set of wheels: lookup by id, adding, deleting, renaming, row edits, text
 * search and copying. Lookup clamps an id to the wheels there are and hands out the stored wheel,
 * so edits through it change the set, whereas deleting and renaming ignore ids outside the range.
 * The cases build small sets with the helpers and read the result back through GetContent or the
 * wheel itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/roulette/RouletteVariants.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::RouletteElementContent;
using app::RouletteSetup;
using app::RouletteVariants;

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

RouletteSetup Wheel(const std::string& name, std::vector<std::string> rows) {
  std::vector<RouletteElementContent> contents;
  for (auto& row : rows) contents.emplace_back(row, kRed);
  return RouletteSetup(name, std::move(contents));
}

// The wheels have two, one and no rows, and their names run from A in order, so a name's letter
// also gives its index.
RouletteVariants ThreeWheels() { return RouletteVariants({Wheel("A", {"a1", "a2"}), Wheel("B", {"b1"}), Wheel("C", {})}); }

std::vector<std::string> Names(const RouletteVariants& set) {
  std::vector<std::string> names;
  for (const auto& wheel : set.GetContent()) names.push_back(wheel.GetRouletteName());
  return names;
}

// The set logs through the engine, so each case runs with one.
class RouletteVariantsTest : public test::AppFixture {};

TEST_F(RouletteVariantsTest, GetRouletteClampsToTheWheelsThereAre) {
  RouletteVariants set = ThreeWheels();
  const struct {
    int id;
    std::string name;
  } cases[] = {{0, "A"}, {1, "B"}, {2, "C"}, {3, "C"}, {5, "C"}, {1000, "C"}, {-1, "A"}};
  for (const auto& c : cases) {
    EXPECT_EQ(set.GetRoulette(c.id).GetRouletteName(), c.name) << "id " << c.id;
    // The expected index comes from the letter of the wheel found: id 5 gives "C", and 'C' - 'A'
    // is 2. Both methods must therefore clamp alike.
    EXPECT_EQ(set.ResolveId(c.id), set.GetRoulette(c.id).GetRouletteName()[0] - 'A') << "id " << c.id;
  }
}

TEST_F(RouletteVariantsTest, TheWheelGetRouletteGivesIsTheStoredOne) {
  RouletteVariants set = ThreeWheels();
  // Id 7 clamps to wheel 2, which has no rows, so the added row becomes row 0 and the next call
  // fills that same row. A lookup that returned copies would lose it in between.
  set.GetRoulette(7).AddContent();
  set.GetRoulette(7).SetRouletteContent(0, "c1", kBlue);
  set.GetRoulette(0).SetActiveRow(1, false);
  EXPECT_EQ(set.GetContent()[2].GetRouletteContent(), (std::vector<RouletteElementContent>{{"c1", true, kBlue}}));
  EXPECT_FALSE(set.GetContent()[0].GetActiveRow(1));
}

TEST_F(RouletteVariantsTest, AnEmptySetGivesADetachedWheelWhoseChangesGoNowhere) {
  RouletteVariants set;
  EXPECT_EQ(set.ResolveId(0), -1);
  // The row goes into a wheel that is not part of the set, so the count stays at zero and the next
  // lookup must start without rows again.
  set.GetRoulette(0).AddContent();
  EXPECT_EQ(set.GetRouletteCount(), 0);
  EXPECT_TRUE(set.GetRoulette(0).GetRouletteContent().empty()) << "nothing lingers from the last caller";
}

TEST_F(RouletteVariantsTest, AddVariantAppendsAnEmptyWheelNamedEmpty) {
  RouletteVariants set({Wheel("A", {"x"}), Wheel("B", {}), Wheel("C", {}), Wheel("D", {})});
  // The returned id is the count before the call, which is the new wheel's place: 4 after four
  // wheels, 0 in an empty set.
  EXPECT_EQ(set.AddVariant(), 4);
  EXPECT_EQ(set.GetRouletteCount(), 5);
  EXPECT_EQ(set.GetRoulette(4).GetRouletteName(), "empty");
  EXPECT_TRUE(set.GetRoulette(4).GetRouletteContent().empty());
  EXPECT_EQ(RouletteVariants().AddVariant(), 0);
}

TEST_F(RouletteVariantsTest, DeleteAndRenameKeepTheOtherWheelsInOrder) {
  RouletteVariants set = ThreeWheels();
  set.RenameVariant("Renamed", 1);
  EXPECT_EQ(Names(set), (std::vector<std::string>{"A", "Renamed", "C"}));
  EXPECT_EQ(set.GetRoulette(1).GetRouletteContent(), Wheel("", {"b1"}).GetRouletteContent());

  set.DeleteVariant(0);
  EXPECT_EQ(Names(set), (std::vector<std::string>{"Renamed", "C"})) << "wheel 1 became wheel 0";
  // Two wheels are left, so 2 is the first id past the end. GetRoulette would clamp it to the last
  // wheel; deleting must not, or a stale id would cost the user a wheel.
  set.DeleteVariant(2);
  set.DeleteVariant(-1);
  set.RenameVariant("X", 9);
  EXPECT_EQ(Names(set), (std::vector<std::string>{"Renamed", "C"})) << "identifiers outside change nothing";
}

TEST_F(RouletteVariantsTest, RowOperationsKeepTextAndColour) {
  RouletteSetup wheel = Wheel("W", {"r0", "r1", "r2"});
  wheel.SetActiveRow(2, false);
  EXPECT_FALSE(wheel.GetActiveRow(2));
  EXPECT_EQ(wheel.GetRouletteContent()[2], (RouletteElementContent{"r2", false, kRed}));
  EXPECT_EQ(wheel.ActiveCount(), 2);

  // A new row starts off, without text and with a clear colour; giving it content also switches it
  // on.
  wheel.AddContent();
  EXPECT_EQ(wheel.GetRouletteContent()[3], (RouletteElementContent{"", false, engine::Color::Clear()}));
  wheel.SetRouletteContent(3, "new", kBlue);
  EXPECT_EQ(wheel.GetRouletteContent()[3], (RouletteElementContent{"new", true, kBlue}));

  wheel.DeleteRow(0);
  EXPECT_EQ(wheel.GetRouletteContent()[0].Text, "r1") << "the rows behind move up";
  // Three rows remain after the first deletion, so 3 is one past the end. Writes outside the rows
  // are ignored, and reading the state of such a row gives false.
  wheel.DeleteRow(3);
  wheel.SetActiveRow(-1, true);
  EXPECT_FALSE(wheel.GetActiveRow(9));
  EXPECT_EQ(wheel.GetRouletteContent().size(), 3u);
}

TEST_F(RouletteVariantsTest, TermsMatchNamesAndRowsExactly) {
  const RouletteVariants set({Wheel("Lunch", {"Pizza", "Soup"}), Wheel("Dice", {"1"})});
  const struct {
    const char* text;
    bool term;
  } cases[] = {{"Lunch", true}, {"Pizza", true}, {"1", true},      {"Dice", true},  {"lunch", false},
               {"PIZZA", false}, {"Pizza ", false}, {"Piz", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(set.ContainsTerm(c.text), c.term) << '"' << c.text << '"';
  EXPECT_TRUE(set.GetRoulette(0).ContainsTerm("Soup"));
  EXPECT_FALSE(set.GetRoulette(0).ContainsTerm("Lunch")) << "a wheel alone looks at its rows only";
}

TEST_F(RouletteVariantsTest, SeedingCopiesWheelsSoTheSourceStaysAsItWas) {
  const RouletteVariants builtIn = ThreeWheels();
  RouletteVariants user({Wheel("old", {"o"})});
  user.SetRouletts(builtIn.GetContent());
  EXPECT_EQ(user, builtIn);

  // Edits a row's switch, a row's text and a wheel's name, because a copy that shared its rows
  // with the source would show the change in builtIn.
  user.GetRoulette(0).SetActiveRow(0, false);
  user.GetRoulette(0).SetRouletteContent(1, "changed", kBlue);
  user.RenameVariant("mine", 0);
  EXPECT_TRUE(builtIn.GetRoulette(0).GetActiveRow(0));
  EXPECT_EQ(builtIn.GetRoulette(0), Wheel("A", {"a1", "a2"}));

  user.SetRouletts(builtIn.GetContent());
  EXPECT_TRUE(user.GetRoulette(0).GetActiveRow(0)) << "a revert brings the row back on";
  // The argument refers to the set's own wheels, so they must not be cleared before they have been
  // copied.
  user.SetRouletts(user.GetContent());
  EXPECT_EQ(user, builtIn) << "seeding a set from itself keeps it";
}

}  // namespace
