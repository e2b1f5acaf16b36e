#include <gtest/gtest.h>

#include "app/dialogs/Dialog.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/menu/BallMenu.hpp"
#include "app/menu/MenuCustomButton.hpp"
#include "app/scene/UiBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::GameDialog;

// Two stand-in tools registered under the templates' names, and a menu with
// their buttons added to the main screen.
class BallMenuTest : public test::AppFixture {
 protected:
  void SetUp() override {
    for (const char* name : {"BallManagerDialog", "CoinManagerDialog"}) {
      engine.scene().templates().Register(name, [name](engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* root = app::UiBuilder(scene).Stretch(parent, name);
        root->AddComponent<app::Dialog>();
        root->SetActive(false);
        return root;
      });
    }
    LoadMain();
    menu = engine.scene().FindObjectOfType<app::BallMenu>();
    app::UiBuilder ui(engine.scene());
    auto button = [&](const char* name) {
      engine::GameObject* object = ui.Rect(menu->gameObject(), name, {0.5f, 0.5f}, {0, 0}, {100, 100});
      object->AddComponent<app::MenuCustomButton>();
      return engine::Ref<engine::Button>(ui.Button(object));
    };
    // The menu starts in the next frame, with its buttons in place.
    menu->_ballButton = button("_ballButton");
    menu->_coinButton = button("_coinButton");
    Frames(1);
  }
  bool Checked(const engine::Ref<engine::Button>& b) { return b->gameObject()->GetComponent<app::MenuCustomButton>()->checked(); }
  void Tap(const engine::Ref<engine::Button>& b) {
    if (b->IsInteractable()) b->onClick.Invoke();
  }

  app::BallMenu* menu = nullptr;
};

TEST_F(BallMenuTest, TheBallIsShownAtStartWithOnlyItsButtonCheckedAndLocked) {
  ASSERT_NE(menu->currentDialog(), nullptr);
  EXPECT_EQ(menu->currentDialog()->gameObject()->name(), "BallManagerDialog");
  EXPECT_TRUE(Checked(menu->_ballButton));
  EXPECT_FALSE(menu->_ballButton->IsInteractable());
  EXPECT_FALSE(Checked(menu->_coinButton));
  EXPECT_TRUE(menu->_coinButton->IsInteractable());
}

TEST_F(BallMenuTest, EveryVisitMakesAFreshToolAndExactlyOneButtonShowsChecked) {
  engine::Ref<app::Dialog> firstBall(menu->currentDialog());
  Tap(menu->_coinButton);
  EXPECT_EQ(menu->currentTool(), GameDialog::Coin);
  EXPECT_TRUE(Checked(menu->_coinButton));
  EXPECT_FALSE(Checked(menu->_ballButton));
  Tap(menu->_coinButton);  // locked: nothing happens
  EXPECT_EQ(menu->currentTool(), GameDialog::Coin);
  Tap(menu->_ballButton);
  Frames(1);
  EXPECT_FALSE(firstBall.get()) << "the first ball dialog was destroyed";
  EXPECT_NE(menu->currentDialog(), nullptr);
  EXPECT_TRUE(Checked(menu->_ballButton));
  EXPECT_FALSE(Checked(menu->_coinButton));
}

TEST_F(BallMenuTest, SettingsOpenBesideTheToolAndClosingThemReturnsToTheSameTool) {
  Tap(menu->_coinButton);
  engine::Ref<app::Dialog> coin(menu->currentDialog());
  menu->_settingsButton->onClick.Invoke();
  Frames(1);
  auto* settings = engine.scene().FindByName("SettingsManagerDialog");
  ASSERT_NE(settings, nullptr);
  settings->GetComponent<app::Dialog>()->Hide();
  Frames(1);
  EXPECT_EQ(menu->currentDialog(), coin.get());
  EXPECT_TRUE(coin->Visible());
  EXPECT_TRUE(Checked(menu->_coinButton));
}

}  // namespace
