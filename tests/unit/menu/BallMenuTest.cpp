#include <gtest/gtest.h>

#include "app/dialogs/Dialog.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/menu/BallMenu.hpp"
#include "app/menu/MenuCustomButton.hpp"
#include "app/menu/ToolTable.hpp"
#include "engine/core/Engine.hpp"
#include "app/scene/UiBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::GameDialog;

// A stand-in ball, and an extra tool that joins the app through one row of the
// tool table and nothing else: the menu grows its button from the row.
constexpr auto kDice = static_cast<GameDialog>(5);

// Returns the dialog inactive, so it is seen only once something shows it. The Dialog component is
// what the tests read back through currentDialog().
engine::GameObject* StandIn(engine::Scene& scene, engine::GameObject* parent, const char* name) {
  engine::GameObject* root = app::UiBuilder(scene).Stretch(parent, name);
  root->AddComponent<app::Dialog>();
  root->SetActive(false);
  return root;
}

class BallMenuTest : public test::AppFixture {
 protected:
  void SetUp() override {
    // The templates and the row have to be in place before LoadMain(), because the menu opens the
    // ball and builds its buttons from what it finds then.
    engine.scene().templates().Register("BallManagerDialog", [](engine::Scene& scene, engine::GameObject* parent) {
      return StandIn(scene, parent, "BallManagerDialog");
    });
    // The row's last member is a function that receives the scene and registers the template named
    // in the same row.
    engine.Subsystem<app::ToolTable>().Add(
        engine.scene(), {kDice, "_diceButton", "menu/random.svg", "menu/random_checked.svg", "DiceDialog", "",
                         [](engine::Scene& scene) {
                           scene.templates().Register("DiceDialog", [](engine::Scene& s, engine::GameObject* parent) {
                             return StandIn(s, parent, "DiceDialog");
                           });
                         }});
    LoadMain();
    menu = engine.scene().FindObjectOfType<app::BallMenu>();
    ballButton = engine::Ref<engine::Button>(menu->ToolButton(GameDialog::Ball));
    diceButton = engine::Ref<engine::Button>(menu->ToolButton(kDice));
    // A fatal failure here keeps the test body from running, so the tests can use diceButton
    // without checking it.
    ASSERT_TRUE(diceButton.get()) << "the extra row has its button in the menu";
    Frames(1);
  }
  bool Checked(const engine::Ref<engine::Button>& b) { return b->gameObject()->GetComponent<app::MenuCustomButton>()->checked(); }
  // Obeys the lock as a real tap would. Invoking onClick directly would run the handler even on a
  // button that is not interactable.
  void Tap(const engine::Ref<engine::Button>& b) {
    if (b->IsInteractable()) b->onClick.Invoke();
  }

  app::BallMenu* menu = nullptr;
  engine::Ref<engine::Button> ballButton;
  engine::Ref<engine::Button> diceButton;
};

TEST_F(BallMenuTest, TheBallIsShownAtStartWithOnlyItsButtonCheckedAndLocked) {
  ASSERT_NE(menu->currentDialog(), nullptr);
  EXPECT_EQ(menu->currentDialog()->gameObject()->name(), "BallManagerDialog");
  EXPECT_TRUE(Checked(ballButton));
  EXPECT_FALSE(ballButton->IsInteractable());
  EXPECT_FALSE(Checked(diceButton));
  EXPECT_TRUE(diceButton->IsInteractable());
}

// Goes from ball to dice and back. The shown tool's button is locked, so the second tap on the
// dice leaves the tool as it is.
TEST_F(BallMenuTest, EveryVisitMakesAFreshToolAndExactlyOneButtonShowsChecked) {
  engine::Ref<app::Dialog> firstBall(menu->currentDialog());
  Tap(diceButton);
  EXPECT_EQ(menu->currentTool(), kDice);
  ASSERT_NE(menu->currentDialog(), nullptr);
  EXPECT_EQ(menu->currentDialog()->gameObject()->name(), "DiceDialog");
  EXPECT_TRUE(Checked(diceButton));
  EXPECT_FALSE(Checked(ballButton));
  Tap(diceButton);  // locked: nothing happens
  EXPECT_EQ(menu->currentTool(), kDice);
  Tap(ballButton);
  // The replaced dialog is given a frame to be destroyed before firstBall is read.
  Frames(1);
  EXPECT_FALSE(firstBall.get()) << "the first ball dialog was destroyed";
  EXPECT_NE(menu->currentDialog(), nullptr);
  EXPECT_TRUE(Checked(ballButton));
  EXPECT_FALSE(Checked(diceButton));
}

TEST_F(BallMenuTest, SettingsOpenBesideTheToolAndClosingThemReturnsToTheSameTool) {
  Tap(diceButton);
  // Holds the dice dialog. Comparing with it later shows that the same object is still there, not
  // a new one made on return.
  engine::Ref<app::Dialog> coin(menu->currentDialog());
  menu->_settingsButton->onClick.Invoke();
  Frames(1);
  auto* settings = engine.scene().FindByName("SettingsManagerDialog");
  ASSERT_NE(settings, nullptr);
  settings->GetComponent<app::Dialog>()->Hide();
  Frames(1);
  EXPECT_EQ(menu->currentDialog(), coin.get());
  EXPECT_TRUE(coin->Visible());
  EXPECT_TRUE(Checked(diceButton));
}

}  // namespace
