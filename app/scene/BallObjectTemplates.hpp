#pragma once
#include <string>
#include <vector>

#include "app/ball/BallChecker.hpp"
#include "app/themes/PurchaseName.hpp"

namespace engine {
class Scene;
}

namespace app {

// The themed ball objects, one template per ball theme of the catalogue,
// named "BallObject.<theme name>".
class BallObjectTemplates {
 public:
  // Where the ball sits in the world and how big it is.
  static constexpr float kBallX = 0;
  static constexpr float kBallY = 1.0f;
  static constexpr float kBallDiameter = 5.4f;

  static std::string TemplateName(PurchaseName theme);
  static void Register(engine::Scene& scene);
  // One entry per ball theme of the catalogue, for a BallChecker's `_balls`.
  static std::vector<BallChecker::Ball> Entries();
};

}  // namespace app
