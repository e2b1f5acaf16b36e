#pragma once
#include <vector>

#include "app/menu/ToolRow.hpp"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// The tools of the main screen in menu order, held for the whole run. The
// menu, the dialogs container and the main screen's layout read it, so a new
// tool is one more row and no switch anywhere.
class ToolTable {
 public:
  explicit ToolTable(engine::Engine&) {}

  // Registers the row's templates in the scene and offers the tool; a row of
  // a kind already offered replaces it in place.
  void Add(engine::Scene& scene, ToolRow row);

  const std::vector<ToolRow>& rows() const { return rows_; }
  const ToolRow* Find(GameDialog kind) const;

 private:
  std::vector<ToolRow> rows_;
};

}  // namespace app
