#include "app/scene/MainScreenLayout.hpp"

#include "app/menu/BallDialogsContainer.hpp"
#include "app/menu/BallMenu.hpp"
#include "app/menu/MenuCustomButton.hpp"
#include "app/scene/ThemedBackground.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/view/CamResizer.hpp"
#include "app/view/TabletResizer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {
namespace {

engine::RectTransform* RectOf(engine::GameObject* object) {
  return static_cast<engine::RectTransform*>(object->transform());
}

}  // namespace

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
  RectOf(tools)->SetSizeDelta({0, -kMenuHeight});
  RectOf(tools)->SetAnchoredPosition({0, kMenuHeight / 2});

  engine::GameObject* screen = ui.Stretch(canvas, "MainScreen");
  auto* container = screen->AddComponent<BallDialogsContainer>();
  container->_mainDialogsParent = engine::Ref<engine::RectTransform>(RectOf(tools));

  engine::GameObject* bar = ui.Rect(canvas, "BallMenu", {0.5f, 0}, {0, kMenuHeight / 2}, {0, kMenuHeight});
  RectOf(bar)->SetAnchors({0, 0}, {1, 0});
  ui.Image(bar, engine::Color::White(), "main/menu_bar.svg");
  auto* menu = bar->AddComponent<BallMenu>();
  engine::GameObject* settings = ui.Rect(bar, "_settingsButton", {1, 0.5f}, {-110, 0}, {150, 150});
  ui.Image(settings, engine::Color::White(), "menu/settings.svg");
  menu->_settingsButton = engine::Ref<engine::Button>(ui.Button(settings));
  engine::GameObject* ball = ui.Rect(bar, "_ballButton", {0, 0.5f}, {110, 0}, {150, 150});
  ui.Image(ball, engine::Color::White(), "menu/ball.svg");
  auto* ballLook = ball->AddComponent<MenuCustomButton>();
  ballLook->_commonSprite = "menu/ball.svg";
  ballLook->_commonCheckedSprite = "menu/ball_checked.svg";
  engine::Button* ballButton = ui.Button(ball);
  // The menu disables the chosen tool's button; its checked art says so, not a dimmed tint.
  ballButton->colors.disabledColor = engine::Color::White();
  menu->_ballButton = engine::Ref<engine::Button>(ballButton);

  // Settings and message dialogs open over everything else.
  engine::GameObject* dialogs = ui.Stretch(canvas, "Dialogs");
  dialogs->SetTag("UiParentRect");
  container->_parentRectTransform = engine::Ref<engine::RectTransform>(RectOf(dialogs));
}

}  // namespace app
