#pragma once

namespace engine {
class Scene;
}

namespace app {

// The template of the settings dialog.
class SettingsTemplate {
 public:
  static void Register(engine::Scene& scene);
};

}  // namespace app
