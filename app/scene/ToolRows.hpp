#pragma once

namespace engine {
class Scene;
}

namespace app {

class ToolTable;

// The tools the app ships, in the order of their buttons in the bottom menu.
struct ToolRows {
  static void AddAll(engine::Scene& scene, ToolTable& table);
};

}  // namespace app
