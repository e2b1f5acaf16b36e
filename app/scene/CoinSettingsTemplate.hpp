#pragma once

namespace engine {
class Scene;
}

namespace app {

// The coin settings: the current coin, the coin picker, reset and done.
class CoinSettingsTemplate {
 public:
  static constexpr const char* kDialog = "CoinSettingsDialog";
  static void Register(engine::Scene& scene);
};

}  // namespace app
