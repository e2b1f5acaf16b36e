/*
 * Builds what the player sees around the tools: camera and background first, then one canvas
 * holding the tool area, the menu bar and the dialog layer. BallDialogsContainer is given the tool
 * area and the dialog layer as parents, while BallMenu is given the buttons. The bar is generated
 * from the rows of ToolTable, so that subsystem must be filled before Build runs. The canvas
 * children are created from back to front, which makes their order part of the layout.
 */
#include "app/scene/MainScreenLayout.hpp"

#include <vector>

#include "app/menu/BallDialogsContainer.hpp"
#include "app/menu/BallMenu.hpp"
#include "app/menu/MenuCustomButton.hpp"
#include "app/menu/ToolTable.hpp"
#include "app/scene/ThemedBackground.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/view/CamResizer.hpp"
#include "app/view/TabletResizer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void MainScreenLayout::Build(engine::Scene& scene) {
  UiBuilder ui(scene);
  engine::GameObject* camera = scene.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<CamResizer>();
  ThemedBackground::Build(scene);

  engine::GameObject* canvas = scene.CreateObject<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  canvas->AddComponent<TabletResizer>();

  // Tools fill the screen above the menu bar.
  engine::GameObject* tools = ui.Stretch(canvas, "MainDialogs");
  RectOf(tools)->SetAnchors({0, 0}, {1, 1});
  // Shortening the area by the bar's 200 units takes 100 off each end, so it is then raised by 100
  // to give all the room to the bar. On a canvas 1920 high it runs from 200 to the top edge.
  RectOf(tools)->SetSizeDelta({0, -kMenuHeight});
  RectOf(tools)->SetAnchoredPosition({0, kMenuHeight / 2});

  engine::GameObject* screen = ui.Stretch(canvas, "MainScreen");
  auto* container = screen->AddComponent<BallDialogsContainer>();
  container->_mainDialogsParent = engine::Ref<engine::RectTransform>(RectOf(tools));

  engine::GameObject* bar = ui.Rect(canvas, "BallMenu", {0.5f, 0}, {0, kMenuHeight / 2}, {0, kMenuHeight});
  // The bar was made 0 wide; with anchors from 0 to 1 that width means no difference from the
  // canvas, so it spans the full width.
  RectOf(bar)->SetAnchors({0, 0}, {1, 0});
  ui.Image(bar, engine::Color::White(), "main/menu_bar.svg");
  auto* menu = bar->AddComponent<BallMenu>();
  // One slot per tool and one for the settings, spread evenly along the bar.
  const std::vector<ToolRow>& rows = scene.engine().Subsystem<ToolTable>().rows();
  // The extra slot for the settings also keeps the divisor above zero when the table is empty.
  const float slots = static_cast<float>(rows.size() + 1);
  // Anchors an object to the middle of its slot as a fraction of the bar, so the spacing follows
  // the bar's width. With three tools there are four slots, centred at 0.125, 0.375, 0.625 and
  // 0.875.
  auto slotAt = [&](engine::GameObject* object, std::size_t index) {
    const float x = (static_cast<float>(index) + 0.5f) / slots;
    RectOf(object)->SetAnchors({x, 0.5f}, {x, 0.5f});
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ToolRow& tool = rows[i];
    engine::GameObject* object = ui.Rect(bar, tool.buttonName, {0.5f, 0.5f}, {0, 0}, {150, 150});
    slotAt(object, i);
    ui.Image(object, engine::Color::White(), tool.icon);
    auto* look = object->AddComponent<MenuCustomButton>();
    look->_commonSprite = tool.icon;
    look->_commonCheckedSprite = tool.checkedIcon;
    engine::Button* button = ui.Button(object);
    // The menu disables the chosen tool's button; its checked art says so, not a dimmed tint.
    button->colors.disabledColor = engine::Color::White();
    menu->SetToolButton(tool.kind, engine::Ref<engine::Button>(button));
  }
  engine::GameObject* settings = ui.Rect(bar, "_settingsButton", {0.5f, 0.5f}, {0, 0}, {150, 150});
  slotAt(settings, rows.size());
  ui.Image(settings, engine::Color::White(), "menu/settings.svg");
  menu->_settingsButton = engine::Ref<engine::Button>(ui.Button(settings));

  // Settings and message dialogs open over everything else.
  engine::GameObject* dialogs = ui.Stretch(canvas, "Dialogs");
  dialogs->SetTag("UiParentRect");
  // The container's second parent can be set only now, because this layer has to be created last
  // to lie on top.
  container->_parentRectTransform = engine::Ref<engine::RectTransform>(RectOf(dialogs));
}

}  // namespace app
