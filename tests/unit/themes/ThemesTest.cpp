/*
 * Covers how the chosen theme is stored and how the list of themes is ordered. The ThemeUtils
 * tests run in the app fixture and compare the setters and getters with the raw preferences and
 * with the announcements sent through Messenger. The ThemesSetup tests need no engine: one uses a
 * small handmade list to pin down sorting, counts and lookups in both directions, the other checks
 * that the app's own catalogue is complete.
 */
#include <gtest/gtest.h>

#include "app/core/Messenger.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::BallType;
using app::PurchaseName;
using app::ThemeContent;
using app::ThemesSetup;
using app::ThemeUtils;

class ThemeUtilsTest : public test::AppFixture {
 protected:
  void SetUp() override { LoadMain(); }
};

TEST_F(ThemeUtilsTest, AFreshInstallShowsTheDefaultThemes) {
  EXPECT_EQ(ThemeUtils::GetCurrentTheme(), PurchaseName::Ball_Regular);
  EXPECT_EQ(ThemeUtils::GetCurrentCoinTheme(), PurchaseName::Coin_Brevanto);
  EXPECT_EQ(ThemeUtils::GetLastTheme(), PurchaseName::Ball_Regular);
  EXPECT_EQ(ThemeUtils::GetLastCoinTheme(), PurchaseName::Coin_Brevanto);
}

struct Counter {
  int calls = 0;
  void Count() { ++calls; }
};

TEST_F(ThemeUtilsTest, EverySetStoresTheNameRemembersTheLastAndAnnounces) {
  Counter ball, coin;
  app::library::Messenger::AddListener("Messages.THEME_CHANGED", &ball, &Counter::Count);
  app::library::Messenger::AddListener("Messages.COIN_THEME_CHANGED", &coin, &Counter::Count);
  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Lava);
  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Ice);
  EXPECT_EQ(engine.preferences().GetString("BALL_THEME_KEY"), "Ball_Ice");
  // The last theme is the one that was current before the newest set: Lava and then Ice leaves
  // Lava here.
  EXPECT_EQ(engine.preferences().GetString("CoinsUtils.LAST_THEME"), "Ball_Lava");
  EXPECT_EQ(ball.calls, 2);

  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Star);
  // Setting the current theme again is not skipped. It moves Coin_Star into the last-theme key as
  // well and announces a second time, which makes two calls.
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Star);
  EXPECT_EQ(engine.preferences().GetString("CoinsUtils.THEME_"), "Coin_Star");
  EXPECT_EQ(engine.preferences().GetString("CoinsUtils.LAST_THEMEcoin"), "Coin_Star") << "setting the current one again";
  EXPECT_EQ(coin.calls, 2);
  // Messenger is static and was given pointers to counters on this stack frame, so both have to be
  // removed before the test returns.
  app::library::Messenger::RemoveListener("Messages.THEME_CHANGED", &ball, &Counter::Count);
  app::library::Messenger::RemoveListener("Messages.COIN_THEME_CHANGED", &coin, &Counter::Count);
}

TEST_F(ThemeUtilsTest, StoredNamesReadIgnoringCaseAndUnknownOnesFallBack) {
  const std::pair<const char*, PurchaseName> cases[] = {
      {"ball_cooper", PurchaseName::Ball_Cooper},
      {"BALL_COOPER", PurchaseName::Ball_Cooper},
      {"Ball_Honey", PurchaseName::Ball_Honey},
      {"Ball_Marble", PurchaseName::Ball_Regular},
      {"3", PurchaseName::Ball_Regular},
  };
  for (const auto& [stored, expected] : cases) {
    // Written straight into the preferences, because SetCurrentTheme takes an enum value and so
    // offers no way to store odd case or an unknown name.
    engine.preferences().SetString(ThemeUtils::kBallThemeKey, stored);
    EXPECT_EQ(ThemeUtils::GetCurrentTheme(), expected) << stored;
  }
}

ThemeContent Entry(const char* name, PurchaseName type, BallType group) {
  ThemeContent theme;
  theme.Name = name;
  theme.Type = type;
  theme.StateType = group;
  return theme;
}

std::vector<std::string> Names(const std::vector<ThemeContent>& themes) {
  std::vector<std::string> names;
  for (const auto& theme : themes) names.push_back(theme.Name);
  return names;
}

// The list is deliberately out of order. Sorting puts First (B, E), Second (D), Third (A) and then
// Coin (C), and drops the entry whose group is NONE.
TEST(ThemesSetupOrder, GroupsComeInOrderAndKeepTheCatalogueOrderInside) {
  const ThemesSetup setup({Entry("A", PurchaseName::Ball_Lava, BallType::Third),
                           Entry("B", PurchaseName::Ball_Ice, BallType::First),
                           Entry("C", PurchaseName::Coin_Star, BallType::Coin),
                           Entry("D", PurchaseName::Ball_Tree, BallType::Second),
                           Entry("E", PurchaseName::Ball_Soil, BallType::First),
                           Entry("hidden", PurchaseName::Ball_Honey, BallType::NONE)});
  EXPECT_EQ(Names(ThemesSetup::SortThemes(setup.themes())), (std::vector<std::string>{"B", "E", "D", "A", "C"}));
  const PurchaseName expected[] = {PurchaseName::Ball_Ice, PurchaseName::Ball_Soil, PurchaseName::Ball_Tree,
                                   PurchaseName::Ball_Lava};
  for (int i = 0; i < 4; ++i) {
    // As an argument NONE means all the ball groups together, not the hidden entry. For balls this
    // lookup and GetSortedId undo each other.
    EXPECT_EQ(setup.GetBallName(i, BallType::NONE), expected[i]) << i;
    EXPECT_EQ(setup.GetSortedId(expected[i]), i) << "pickers open at the same position";
  }
  // Six entries less one coin and one hidden leave four.
  EXPECT_EQ(setup.GetBallsCount(BallType::NONE), 4);
  EXPECT_EQ(setup.GetBallsCount(BallType::First), 2);
  EXPECT_EQ(setup.GetBallName(1, BallType::First), PurchaseName::Ball_Soil);
  // Coins follow the balls, so the first one comes right after positions 0 to 3.
  EXPECT_EQ(setup.GetSortedId(PurchaseName::Coin_Star), 4);
  EXPECT_EQ(setup.GetSortedId(PurchaseName::Ball_Honey), -1);
  EXPECT_EQ(setup.GetBallName(9, BallType::NONE), PurchaseName::NONE);
  EXPECT_EQ(setup.GetCoinName(0), PurchaseName::Coin_Star);
  EXPECT_EQ(setup.GetCoinName(1), PurchaseName::Coin_Brevanto) << "beyond the coin entries";
  EXPECT_EQ(setup.GetCoinId(PurchaseName::Coin_Star), 0);
  // A theme that is no coin also yields 0, the same as the first coin, so the result alone does
  // not tell the two apart.
  EXPECT_EQ(setup.GetCoinId(PurchaseName::Ball_Ice), 0);
}

TEST(ThemeCatalogue, HoldsEveryPickableThemeOnceInItsRightKind) {
  const ThemesSetup& catalogue = app::ThemeCatalogue();
  // Finding all 14 values from 2 to 15 in a list of exactly 14 entries rules out duplicates. A new
  // theme therefore needs this range and the totals below changed together.
  for (int value = 2; value <= 15; ++value) {
    const auto type = static_cast<PurchaseName>(value);
    const int id = catalogue.GetThemeId(type);
    // Stops the test here, since an id of -1 would turn into a huge index in the next step.
    ASSERT_GE(id, 0) << app::ToName(type);
    const ThemeContent& theme = catalogue.themes()[static_cast<std::size_t>(id)];
    EXPECT_EQ(theme.StateType == BallType::Coin, app::IsCoinTheme(type)) << app::ToName(type);
    EXPECT_FALSE(theme.NameKey.empty());
  }
  EXPECT_EQ(catalogue.themes().size(), 14u);
  EXPECT_EQ(catalogue.GetBallsCount(BallType::NONE), 10);
}

}  // namespace
