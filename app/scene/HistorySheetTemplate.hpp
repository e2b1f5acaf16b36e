#pragma once
#include <string>

#include "engine/math/Vector2.hpp"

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

  static constexpr engine::Vector2 kTopLeft{0, 1};
  static constexpr engine::Vector2 kCorner{110, -110};

  // Puts the button at `at` from `anchor` (0..1 of `toolRoot`, the top left
  // corner unless told) and the closed sheet over the tool.
  static void AddTo(engine::Scene& scene, engine::GameObject* toolRoot, const std::string& tool,
                    engine::Vector2 at = kCorner, engine::Vector2 anchor = kTopLeft);
};

}  // namespace app
