#pragma once

namespace engine {
class Scene;
}

namespace app {

// The template of the answer-ball tool.
class BallDialogTemplate {
 public:
  static constexpr float kShakeDetectionTreshol = 2.0f;  // g
  static constexpr float kMinShakeInterval = 0.5f;       // seconds
  static void Register(engine::Scene& scene);
};

}  // namespace app
