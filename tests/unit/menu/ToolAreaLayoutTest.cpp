/*
 * Loads the main screen at a phone's and a tablet's size and compares three rectangles on the
 * screen: the open dialog, the area that holds it and the menu bar. The output size is set before
 * loading, and two frames pass before anything is measured. Half a pixel of difference is allowed
 * for rounding.
 */
#include <gtest/gtest.h>

#include "app/menu/BallMenu.hpp"
#include "app/dialogs/Dialog.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

// The tool shown fills the area above the menu exactly, on a phone and on a
// tablet: no taller than the area, no strip left uncovered.
class ToolAreaLayoutTest : public test::AppFixture, public ::testing::WithParamInterface<engine::Vector2> {};

TEST_P(ToolAreaLayoutTest, TheBallDialogFillsTheToolsAreaExactly) {
  engine.Subsystem<engine::Renderer>().SetOutputSize(
      {static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)});
  LoadMain();
  Frames(2);
  auto* area = engine.scene().FindByName("MainDialogs");
  auto* menu = engine.scene().FindObjectOfType<app::BallMenu>();
  ASSERT_NE(area, nullptr);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->currentDialog(), nullptr);
  auto& ui = engine.Subsystem<engine::UiSystem>();
  // transform() gives the base type, while ScreenRect() needs the RectTransform of a UI object,
  // hence the casts.
  const engine::Rect areaRect = ui.ScreenRect(*static_cast<engine::RectTransform*>(area->transform()));
  const engine::Rect dialogRect =
      ui.ScreenRect(*static_cast<engine::RectTransform*>(menu->currentDialog()->gameObject()->transform()));
  const engine::Rect barRect = ui.ScreenRect(*static_cast<engine::RectTransform*>(menu->gameObject()->transform()));
  EXPECT_NEAR(dialogRect.x, areaRect.x, 0.5f);
  EXPECT_NEAR(dialogRect.y, areaRect.y, 0.5f);
  EXPECT_NEAR(dialogRect.width, areaRect.width, 0.5f);
  EXPECT_NEAR(dialogRect.height, areaRect.height, 0.5f);
  EXPECT_NEAR(areaRect.width, GetParam().x, 0.5f);
  // Here y grows upwards, so the bar's y plus its height is its top edge. On a screen 1920 high, a
  // bar from 0 to 200 would need an area from 200 to 1920.
  EXPECT_NEAR(areaRect.y, barRect.y + barRect.height, 0.5f) << "the area starts where the menu ends";
  EXPECT_NEAR(areaRect.y + areaRect.height, GetParam().y, 0.5f) << "and reaches the top of the screen";
}

// The two sizes differ in shape, 9:16 and 3:4, so a height that suits just one of them fails.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ToolAreaLayoutTest,
                         ::testing::Values(engine::Vector2{1080, 1920}, engine::Vector2{1536, 2048}));

}  // namespace
