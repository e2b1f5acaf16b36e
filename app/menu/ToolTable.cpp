/*
 * Keeps at most one row per tool kind, in insertion order, found by linear search.
 */
#include "app/menu/ToolTable.hpp"

#include <algorithm>

namespace app {

void ToolTable::Add(engine::Scene& scene, ToolRow row) {
  if (row.registerTemplates) row.registerTemplates(scene);
  auto same = std::find_if(rows_.begin(), rows_.end(), [&](const ToolRow& r) { return r.kind == row.kind; });
  if (same != rows_.end())
    *same = std::move(row);
  else
    rows_.push_back(std::move(row));
}

const ToolRow* ToolTable::Find(GameDialog kind) const {
  auto found = std::find_if(rows_.begin(), rows_.end(), [&](const ToolRow& r) { return r.kind == kind; });
  // Points into the vector, so the result holds only until an Add makes it grow.
  return found != rows_.end() ? &*found : nullptr;
}

}  // namespace app
