#pragma once
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// The clock button and the history sheet every tool carries, and the row the
// sheet lists its results in.
class HistorySheetTemplate {
 public:
  static constexpr const char* kRow = "HistoryRow";
  static constexpr const char* kSheet = "HistorySheet";

  // Puts the button in the top left corner of `toolRoot` and the closed sheet over the tool.
  static void AddTo(engine::Scene& scene, engine::GameObject* toolRoot, const std::string& tool);
};

}  // namespace app
