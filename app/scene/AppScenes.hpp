#pragma once

namespace engine {
class Scene;
}

namespace app {

// Registers every scene and template of the app by name.
class AppScenes {
 public:
  static void RegisterAll(engine::Scene& scene);
};

}  // namespace app
