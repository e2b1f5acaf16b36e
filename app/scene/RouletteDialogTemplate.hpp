#pragma once

namespace engine {
class Scene;
}

namespace app {

// The templates of the roulette tool: its dialog and the wheel's sector,
// which the roulette editor's preview wheel is made of too.
class RouletteDialogTemplate {
 public:
  static constexpr const char* kDialog = "RouletteDialog";
  static constexpr const char* kElement = "RouletteElement";
  // The wheel's diameter in canvas units.
  static constexpr float kWheelSize = 900;

  static void Register(engine::Scene& scene);
};

}  // namespace app
