#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/localisation/FormatArgument.hpp"

namespace app {

// A text key of the app's tables, and the arguments its text is formatted
// with (none: the text is shown as the table gives it).
struct TextItem {
  std::string key;
  std::optional<std::vector<FormatArgument>> args;
};

}  // namespace app
