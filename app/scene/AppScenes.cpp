#include "app/scene/AppScenes.hpp"

#include "app/demo/RenderDemoScene.hpp"
#include "app/scene/MainScene.hpp"
#include "app/scene/MessageTemplates.hpp"
#include "engine/scene/Scene.hpp"

namespace app {

void AppScenes::RegisterAll(engine::Scene& scene) {
  MessageTemplates::Register(scene);
  scene.scenes().Register(MainScene::kName, &MainScene::Build);
  scene.scenes().Register(RenderDemoScene::kName, &RenderDemoScene::Build);
}

}  // namespace app
