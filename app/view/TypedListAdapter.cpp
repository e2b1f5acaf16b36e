/*
 * Checks an item's view type against the template count, so a list can use the result as an index.
 */
#include "app/view/TypedListAdapter.hpp"

#include <string>

#include "engine/base/Log.hpp"

namespace app {

std::optional<int> TypedListAdapter::TemplatedViewType(int position, std::size_t templates, std::string_view list) {
  const int type = GetViewTypeNumber(position);
  // With 3 templates, types 0 to 2 pass; -1 and 3 are logged.
  if (type >= 0 && static_cast<std::size_t>(type) < templates) return type;
  engine::Log::Warning("[" + std::string(list) + "] item " + std::to_string(position) + " asks for view type " +
                       std::to_string(type) + ", which has no template; it is not shown");
  return std::nullopt;
}

}  // namespace app
