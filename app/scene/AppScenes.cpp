/*
 * Registers the app's message, settings and theme picker templates, adds the tool rows using the
 * engine's ToolTable, and registers three scenes by name. Each scene is handed over as a name with
 * its Build function, which is not called here.
 */
#include "app/scene/AppScenes.hpp"

#include "app/demo/RenderDemoScene.hpp"
#include "app/demo/UiDemoScene.hpp"
#include "app/menu/ToolTable.hpp"
#include "app/scene/MainScene.hpp"
#include "app/scene/MessageTemplates.hpp"
#include "app/scene/SettingsTemplate.hpp"
#include "app/scene/ThemePickerTemplates.hpp"
#include "app/scene/ToolRows.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Scene.hpp"

namespace app {

void AppScenes::RegisterAll(engine::Scene& scene) {
  MessageTemplates::Register(scene);
  SettingsTemplate::Register(scene);
  ThemePickerTemplates::Register(scene);
  ToolRows::AddAll(scene, scene.engine().Subsystem<ToolTable>());
  scene.scenes().Register(MainScene::kName, &MainScene::Build);
  scene.scenes().Register(RenderDemoScene::kName, &RenderDemoScene::Build);
  scene.scenes().Register(UiDemoScene::kName, &UiDemoScene::Build);
}

}  // namespace app
