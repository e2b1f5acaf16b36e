#pragma once
#include <cmath>
#include <cstdint>

#include "app/view/CounterCore.hpp"

namespace app::library::view {

struct IntegerCounterTraits {
  using Value = std::int64_t;
  using Formatted = std::int64_t;
  static constexpr bool kNotifiesChanges = true;
  // The moving value is cut towards zero: -2.5 shows -2.
  static std::int64_t Displayed(double current) { return static_cast<std::int64_t>(std::trunc(current)); }
  static FormatArgument Shown(std::int64_t displayed) { return displayed; }
  static std::string Plain(std::int64_t displayed) { return std::to_string(displayed); }
  static std::int64_t ForFormatter(std::int64_t displayed) { return displayed; }
};

// The toolkit's counter of whole numbers.
class CounterText : public app::CounterCore<IntegerCounterTraits> {};

}  // namespace app::library::view
