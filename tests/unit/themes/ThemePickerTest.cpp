/*
 * Tests choosing ball and coin themes: the list that slides one card at a time between two arrows,
 * the cards with their apply button, and the coin settings dialog. Helpers build small pieces of
 * interface under the main scene's canvas, and the tests press buttons through their click events
 * and step frames to let slides finish. The current theme is shared state set through ThemeUtils;
 * cards and dialog follow its changes, so a test sets it before building what should open on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../storage/LogSpy.hpp"
#include "app/audio/AudioMixerController.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/ThemePickerTemplates.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/themes/BallSelectView.hpp"
#include "app/themes/BallsListSwitcher.hpp"
#include "app/themes/CoinSettingsDialog.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Image.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::BallSelectView;
using app::BallType;
using app::PurchaseName;
using app::ThemeUtils;

// Fills in only the type and the group, which is what the list needs for sorting and choosing its
// entries.
app::ThemeContent Entry(PurchaseName type, BallType group) {
  app::ThemeContent theme;
  theme.Type = type;
  theme.StateType = group;
  return theme;
}

// Five ball themes; sorted by group they read Cooper, Soil, Lava, Tree, Ice.
const app::ThemesSetup& FiveThemes() {
  // Static because the picker stores a pointer to the setup, which has to outlive it. The entries
  // are listed out of group order and include a coin, so the tests also show that the list sorts
  // by group and leaves the coin out.
  static const app::ThemesSetup setup({
      Entry(PurchaseName::Ball_Tree, BallType::Third),
      Entry(PurchaseName::Ball_Cooper, BallType::First),
      Entry(PurchaseName::Coin_Star, BallType::Coin),
      Entry(PurchaseName::Ball_Soil, BallType::First),
      Entry(PurchaseName::Ball_Lava, BallType::Second),
      Entry(PurchaseName::Ball_Ice, BallType::Third),
  });
  return setup;
}
// The index here is the position the picker should report. Within a group the listed order is
// kept: Cooper comes before Soil, and Tree before Ice.
const PurchaseName kSorted[] = {PurchaseName::Ball_Cooper, PurchaseName::Ball_Soil, PurchaseName::Ball_Lava,
                                PurchaseName::Ball_Tree, PurchaseName::Ball_Ice};

class ThemePickerTest : public test::AppFixture {
 protected:
  void SetUp() override {
    LoadMain();
    canvas = engine.scene().FindByName("Canvas");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the helpers can use the
    // canvas without checking it again.
    ASSERT_NE(canvas, nullptr);
  }

  // The picker as the ball settings place it: a window with the cards' parent and two arrows.
  app::BallsListSwitcher* Picker(BallType type, const app::ThemesSetup& setup,
                                 const std::string& card = app::ThemePickerTemplates::kBallCard) {
    app::UiBuilder ui(engine.scene());
    engine::GameObject* picker = ui.Rect(canvas, "Picker", {0.5f, 0.5f}, {0, 0}, {920, 440});
    // Kept inactive while the fields are filled in, because the list is built from the setup, type
    // and card template when the picker comes to life at the end of this method.
    picker->SetActive(false);
    engine::GameObject* cards = ui.Rect(picker, "Cards", {0.5f, 0.5f}, {0, 0}, {640, 440});
    auto* switcher = picker->AddComponent<app::BallsListSwitcher>();
    switcher->_setup = &setup;
    // NONE lists the ball themes of all groups, while another value limits the list to that group
    // or to the coins.
    switcher->_type = type;
    switcher->_contentPrefab = card;
    switcher->_parent = engine::Ref<engine::Transform>(cards->transform());
    switcher->_leftButton = engine::Ref<engine::Button>(ui.Button(ui.Rect(picker, "_leftButton", {0.5f, 0.5f}, {-400, 0}, {110, 160})));
    switcher->_rightButton = engine::Ref<engine::Button>(ui.Button(ui.Rect(picker, "_rightButton", {0.5f, 0.5f}, {400, 0}, {110, 160})));
    picker->SetActive(true);
    return switcher;
  }
  BallSelectView* Card(const char* templateName, PurchaseName theme) {
    engine::GameObject* card = engine.scene().Instantiate(templateName, canvas);
    auto* view = card->GetComponent<BallSelectView>();
    view->SetElement(theme);
    return view;
  }
  // Returns the cards that will outlast the current frame. A destroyed object stays in the
  // hierarchy until the frame is over, so without the destroyPending test a card on its way out
  // would still be counted.
  std::vector<BallSelectView*> Cards(const app::BallsListSwitcher& switcher) {
    std::vector<BallSelectView*> cards, live;
    switcher._parent->gameObject()->GetComponentsInChildren(cards);
    for (BallSelectView* card : cards)
      if (!card->gameObject()->destroyPending()) live.push_back(card);
    return live;
  }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
  static void Press(const engine::Ref<engine::Button>& b) {
    // Acts like a player's click, which a locked button ignores. Invoking the event directly would
    // run the handler even while the button is disabled.
    if (b->IsInteractable()) b->onClick.Invoke();
  }
  static void Press(BallSelectView* card) {
    if (card->_actionButton->IsInteractable()) card->_actionButton->onClick.Invoke();
  }
  // The background sprite is what sets an applied button apart from a selectable one, so its name
  // stands for the card's look.
  static std::string Look(BallSelectView* card) {
    return card->_actionButton->gameObject()->GetComponent<engine::Image>()->sprite();
  }

  engine::GameObject* canvas = nullptr;
};

TEST_F(ThemePickerTest, ThePickerOpensAtTheCurrentThemeWithArrowsOnlyWhereThereIsMore) {
  struct Case {
    int position;
    bool left, right;
  };
  // A middle position, the first and the last of the five, which covers both ends where an arrow
  // has to disappear.
  for (const Case c : {Case{2, true, true}, Case{0, false, true}, Case{4, true, false}}) {
    SCOPED_TRACE(c.position);
    ThemeUtils::SetCurrentTheme(kSorted[c.position]);
    app::BallsListSwitcher* switcher = Picker(BallType::NONE, FiveThemes());
    EXPECT_EQ(switcher->curBall(), c.position);
    ASSERT_TRUE(switcher->currentElement());
    EXPECT_EQ(switcher->currentElement()->_name, kSorted[c.position]);
    EXPECT_EQ(Shown(switcher->_leftButton), c.left);
    EXPECT_EQ(Shown(switcher->_rightButton), c.right);
    engine.scene().Destroy(switcher->gameObject());
    Frames(1);
  }
}

TEST_F(ThemePickerTest, GroupAndCoinListsOpenAtTheCurrentThemesPlaceInTheirList) {
  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Ice);
  app::BallsListSwitcher* group = Picker(BallType::Third, FiveThemes());
  // Positions count within the group: Ice is at 4 in the full list but at 1 here, and as the
  // group's last entry it has no right arrow.
  EXPECT_EQ(group->curBall(), 1) << "Tree, Ice";
  EXPECT_EQ(group->currentElement()->_name, PurchaseName::Ball_Ice);
  EXPECT_TRUE(Shown(group->_leftButton));
  EXPECT_FALSE(Shown(group->_rightButton));
  engine.scene().Destroy(group->gameObject());

  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Pirate);
  app::BallsListSwitcher* coins = Picker(BallType::Coin, app::ThemeCatalogue(), app::ThemePickerTemplates::kCoinCard);
  EXPECT_EQ(coins->curBall(), 2);
  EXPECT_EQ(coins->currentElement()->_name, PurchaseName::Coin_Pirate);
  EXPECT_FALSE(coins->currentElement()->_actionButton->interactable()) << "the current coin shows as applied";
  EXPECT_TRUE(Shown(coins->_leftButton));
  EXPECT_TRUE(Shown(coins->_rightButton));
  coins->MoveRight();
  // A slide lasts 1 s, or 60 frames; one more frame lets it finish and the arrows settle. The
  // other waits of 61 frames have the same reason.
  Frames(61);
  EXPECT_EQ(coins->currentElement()->_name, PurchaseName::Coin_Crown);
  EXPECT_FALSE(Shown(coins->_rightButton));
}

TEST_F(ThemePickerTest, ACardTemplateWithoutAViewIsLoggedAndTheArrowsDoNothing) {
  engine_test::LogSpy log;
  app::BallsListSwitcher* switcher = Picker(BallType::NONE, FiveThemes(), "NoSuchCard");
  EXPECT_FALSE(switcher->currentElement());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "'NoSuchCard' makes no BallSelectView"));
  Press(switcher->_rightButton);
  Frames(61);
  EXPECT_EQ(switcher->curBall(), 0);
  // The press must not have produced a card either, neither in the centre nor one sliding in.
  EXPECT_TRUE(Cards(*switcher).empty());
}

TEST_F(ThemePickerTest, AnArrowSlidesTheNextCardInWhileTheArrowsAreLocked) {
  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Soil);
  app::BallsListSwitcher* switcher = Picker(BallType::NONE, FiveThemes());
  const engine::Vector3 centre = switcher->_parent->position();
  // Kept to show that the picker reuses this card. On each move it takes on the next theme and
  // jumps to the side, while a second card takes over the old theme and slides out.
  BallSelectView* centreCard = switcher->currentElement().get();

  Press(switcher->_rightButton);
  const auto& sounds = engine.Subsystem<engine::AudioSystem>().sounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back().clip, "swoosh");
  EXPECT_EQ(sounds.back().group, "SFX");
  EXPECT_FLOAT_EQ(sounds.back().volume, 0.3f);

  std::vector<BallSelectView*> cards = Cards(*switcher);
  ASSERT_EQ(cards.size(), 2u);
  // Picks the other card by comparing pointers, so the test does not depend on the order in which
  // the children are listed.
  BallSelectView* leaving = cards[0] == centreCard ? cards[1] : cards[0];
  EXPECT_EQ(leaving->_name, PurchaseName::Ball_Soil);
  EXPECT_EQ(centreCard->_name, PurchaseName::Ball_Lava) << "the centre card shows the next theme";
  // The positions are read before any frame has run, so they are the slide's exact starting
  // points: one _offset to the right for the new card and the centre for the old one.
  EXPECT_FLOAT_EQ(centreCard->transform()->position().x, centre.x + switcher->_offset) << "coming in from the right";
  EXPECT_FLOAT_EQ(leaving->transform()->position().x, centre.x);
  EXPECT_FALSE(switcher->_leftButton->IsInteractable());
  EXPECT_FALSE(switcher->_rightButton->IsInteractable());

  // Half of the slide's 60 frames, so both cards are still moving when the presses below arrive.
  Frames(30);
  const std::size_t soundsBefore = sounds.size();
  Press(switcher->_rightButton);
  Press(switcher->_leftButton);
  // Press would stop at the disabled button, so this direct call checks that the method refuses to
  // move during a slide by itself.
  switcher->MoveLeft();  // not even from code
  EXPECT_EQ(switcher->curBall(), 2) << "presses during the slide do nothing";
  EXPECT_EQ(sounds.size(), soundsBefore);
  EXPECT_EQ(Cards(*switcher).size(), 2u);
  EXPECT_LT(leaving->transform()->position().x, centre.x) << "leaving to the left";

  // Together with the 30 frames above this makes 61, one past the end of the slide.
  Frames(31);  // the slide lasts _moveTime = 1 s
  cards = Cards(*switcher);
  ASSERT_EQ(cards.size(), 1u) << "the leaving card is gone";
  // The same object as at the start, so a pointer to the centre card stays usable from one slide
  // to the next.
  EXPECT_EQ(cards[0], centreCard);
  EXPECT_NEAR(centreCard->transform()->localPosition().x, 0, 1e-3);
  EXPECT_TRUE(switcher->_leftButton->IsInteractable());
  EXPECT_TRUE(switcher->_rightButton->IsInteractable());

  Press(switcher->_leftButton);
  Frames(61);
  EXPECT_EQ(switcher->curBall(), 1);
  EXPECT_EQ(switcher->currentElement()->_name, PurchaseName::Ball_Soil);
  EXPECT_TRUE(Shown(switcher->_leftButton)) << "Soil is second: one more to the left";
  switcher->MoveLeft();
  Frames(61);
  EXPECT_EQ(switcher->curBall(), 0);
  EXPECT_FALSE(Shown(switcher->_leftButton));
  switcher->MoveLeft();
  EXPECT_EQ(switcher->curBall(), 0) << "no wrap-around";
  // No frame has run since the refused move, so a card created for it would still be here to be
  // counted.
  EXPECT_EQ(Cards(*switcher).size(), 1u);
}

TEST_F(ThemePickerTest, ApplyingGreysThatCardAndFreesTheOneShowingThePreviousTheme) {
  // Set before the cards are made, so that one of them starts as applied and the other as
  // selectable.
  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Regular);
  BallSelectView* regular = Card(app::ThemePickerTemplates::kBallCard, PurchaseName::Ball_Regular);
  BallSelectView* lava = Card(app::ThemePickerTemplates::kBallCard, PurchaseName::Ball_Lava);
  EXPECT_FALSE(regular->_actionButton->interactable());
  EXPECT_EQ(Look(regular), app::ThemePickerTemplates::kAppliedSprite);
  EXPECT_EQ(regular->_actionLabel->term(), "theme_applied");
  EXPECT_TRUE(lava->_actionButton->interactable());
  EXPECT_EQ(Look(lava), app::ThemePickerTemplates::kSelectSprite);
  EXPECT_EQ(lava->_ballName->term(), "theme_ball_lava");
  EXPECT_EQ(lava->_ballImage->sprite(), app::ThemeCatalogue().GetSmallImage(PurchaseName::Ball_Lava));

  // Only this card is pressed; the other has to learn from the theme change that it is no longer
  // the current one.
  Press(lava);
  EXPECT_EQ(ThemeUtils::GetCurrentTheme(), PurchaseName::Ball_Lava);
  EXPECT_FALSE(lava->_actionButton->interactable());
  EXPECT_EQ(Look(lava), app::ThemePickerTemplates::kAppliedSprite);
  EXPECT_EQ(lava->_actionLabel->term(), "theme_applied");
  EXPECT_TRUE(regular->_actionButton->interactable());
  EXPECT_EQ(Look(regular), app::ThemePickerTemplates::kSelectSprite);
  EXPECT_EQ(regular->_actionLabel->term(), "theme_apply");
  for (BallSelectView* card : {regular, lava})
    EXPECT_LE(card->_actionButton->onClick.listenerCount(), 1u) << "refreshing never stacks listeners";
  // The word sits beside the applied look's tick and in the middle of a plain button.
  const auto labelX = [](BallSelectView* card) {
    return card->_actionLabel->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x;
  };
  // The applied look moves the word to the right of centre to make room for the tick, and going
  // back to the plain look has to return it to exactly 0.
  EXPECT_GT(labelX(lava), 0);
  EXPECT_EQ(labelX(regular), 0);
}

TEST_F(ThemePickerTest, CoinCardsFollowTheCoinThemeAndABallThemeOnOneDoesNothing) {
  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Ice);
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Star);
  BallSelectView* star = Card(app::ThemePickerTemplates::kCoinCard, PurchaseName::Coin_Star);
  BallSelectView* crown = Card(app::ThemePickerTemplates::kCoinCard, PurchaseName::Coin_Crown);
  // A coin card given a ball theme, and the current one at that. It must not show as applied,
  // because coin cards compare with the coin theme, and it carries no click handler, so pressing
  // it changes nothing.
  BallSelectView* stray = Card(app::ThemePickerTemplates::kCoinCard, PurchaseName::Ball_Ice);
  EXPECT_EQ(star->Type(), BallSelectView::ElementType::Coin);
  EXPECT_FALSE(star->_actionButton->interactable());
  EXPECT_TRUE(stray->_actionButton->interactable());
  EXPECT_EQ(stray->_actionButton->onClick.listenerCount(), 0u);

  Press(crown);
  EXPECT_EQ(ThemeUtils::GetCurrentCoinTheme(), PurchaseName::Coin_Crown);
  // The two current themes are stored separately, so choosing a coin must leave the ball's choice
  // alone.
  EXPECT_EQ(ThemeUtils::GetCurrentTheme(), PurchaseName::Ball_Ice) << "the ball theme is untouched";
  EXPECT_TRUE(star->_actionButton->interactable());
  EXPECT_FALSE(crown->_actionButton->interactable());
}

TEST_F(ThemePickerTest, CoinResetMakesTheDefaultCoinCurrentAndUpdatesThePictureAndCards) {
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Pirate);
  // This card stands outside the dialog, so it can only change through the theme change that the
  // reset causes.
  BallSelectView* brevanto = Card(app::ThemePickerTemplates::kCoinCard, PurchaseName::Coin_Brevanto);
  app::UiBuilder ui(engine.scene());
  engine::GameObject* root = ui.Stretch(canvas, "CoinSettingsDialog");
  // Inactive while it is being wired up, as with the picker, so that the dialog finds its setup,
  // picture and buttons when it is shown.
  root->SetActive(false);
  auto* dialog = root->AddComponent<app::CoinSettingsDialog>();
  dialog->_setup = &app::ThemeCatalogue();
  dialog->_curCoin = engine::Ref<engine::Image>(ui.Image(ui.Rect(root, "_curCoin", {0.5f, 0.5f}, {0, 0}, {200, 200}),
                                                         engine::Color::White()));
  dialog->_resetButton = engine::Ref<engine::Button>(ui.Button(ui.Rect(root, "_resetButton", {0.5f, 0.5f}, {0, -300}, {300, 100})));
  dialog->_closeButton_2 =
      engine::Ref<engine::Button>(ui.Button(ui.Rect(root, "_closeButton_2", {0.5f, 0.5f}, {0, 300}, {100, 100})));
  // A Ref reads as empty once its object has been destroyed, whereas the plain `dialog` pointer
  // would dangle. It is what makes the last check of this test possible.
  engine::Ref<app::CoinSettingsDialog> alive(dialog);
  dialog->Show(nullptr);
  Frames(1);
  const app::ThemesSetup& catalogue = app::ThemeCatalogue();
  EXPECT_EQ(dialog->_curCoin->sprite(), catalogue.GetSmallImage(PurchaseName::Coin_Pirate));
  EXPECT_TRUE(brevanto->_actionButton->interactable());

  Press(dialog->_resetButton);
  EXPECT_EQ(ThemeUtils::GetCurrentCoinTheme(), PurchaseName::Coin_Brevanto);
  EXPECT_EQ(dialog->_curCoin->sprite(), catalogue.GetSmallImage(PurchaseName::Coin_Brevanto));
  EXPECT_FALSE(brevanto->_actionButton->interactable());
  // Changed from outside the dialog, without using its buttons, to show that the picture follows
  // the theme itself and not just the reset.
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Crown);
  EXPECT_EQ(dialog->_curCoin->sprite(), catalogue.GetSmallImage(PurchaseName::Coin_Crown)) << "it follows any change";

  Press(dialog->_closeButton_2);
  // The dialog hides at once but is destroyed only with the next frame, so it can still be queried
  // here and must not be touched after Frames(1).
  EXPECT_FALSE(dialog->Visible());
  Frames(1);
  EXPECT_FALSE(alive.get()) << "closed like the base close button: destroyed";
}

}  // namespace
