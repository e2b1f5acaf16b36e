#pragma once

namespace engine {
class Scene;
}

namespace app {

// The app's main scene: the context object with its services, the game
// controller and the main screen.
class MainScene {
 public:
  static constexpr const char* kName = "main";
  static void Build(engine::Scene& scene);
};

}  // namespace app
