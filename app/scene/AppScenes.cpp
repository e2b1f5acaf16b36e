#include "app/scene/AppScenes.hpp"

#include "app/scene/MainScene.hpp"
#include "engine/scene/Scene.hpp"

namespace app {

void AppScenes::RegisterAll(engine::Scene& scene) { scene.scenes().Register(MainScene::kName, &MainScene::Build); }

}  // namespace app
