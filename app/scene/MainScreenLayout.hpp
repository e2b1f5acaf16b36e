#pragma once

namespace engine {
class Scene;
}

namespace app {

// The main screen: the 2D camera, the themed world background, the canvas
// with the tool area, the bottom menu and the layer where settings dialogs open.
class MainScreenLayout {
 public:
  static constexpr float kMenuHeight = 200;
  static void Build(engine::Scene& scene);
};

}  // namespace app
