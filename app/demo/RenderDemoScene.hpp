#pragma once

namespace engine {
class Scene;
}

namespace app {

// What the renderer can do, on one screen: a pulsing sprite, a coin turning
// in 3D with two different faces, a wheel of coloured sectors, sparks, and
// text in Latin, Cyrillic and Greek.
class RenderDemoScene {
 public:
  static constexpr const char* kName = "render-demo";
  static void Build(engine::Scene& scene);

  // Where things are, for tests that look at the picture (world units).
  static constexpr float kCoinX = 1.6f, kCoinY = 2.2f, kCoinRadius = 1.2f;
  static constexpr float kCoinDegreesPerSecond = 90.0f;
  static constexpr float kWheelX = 0.0f, kWheelY = -1.8f, kWheelRadius = 2.0f;
  static constexpr float kWheelStartDegrees = 90.0f;  // first sector starts straight up
  static constexpr float kSpriteX = -1.6f, kSpriteY = 2.2f;
};

}  // namespace app
