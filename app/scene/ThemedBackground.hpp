#pragma once

namespace engine {
class Scene;
}

namespace app {

// The current ball theme's background: a world sprite behind everything,
// large enough to cover the camera's view on any screen shape.
class ThemedBackground {
 public:
  static constexpr float kArtWidth = 7.2f;  // world units of the 9:16 art at the reference shape
  static constexpr float kArtHeight = 12.8f;
  static void Build(engine::Scene& scene);
};

}  // namespace app
