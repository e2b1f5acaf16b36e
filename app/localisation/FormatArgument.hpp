#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace app {

// One argument of a composite format: a whole number, a real number or a text.
using FormatArgument = std::variant<std::int64_t, double, std::string>;

}  // namespace app
