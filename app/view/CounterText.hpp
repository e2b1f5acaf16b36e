#pragma once
#include <cmath>
#include <cstdint>

#include "app/view/CounterCore.hpp"

namespace app {

struct AppCounterTraits {
  using Value = double;
  using Formatted = double;
  static constexpr bool kNotifiesChanges = true;
  static double Displayed(double current) { return current; }
  // The shown number is whole: the floor of the value.
  static FormatArgument Shown(double displayed) { return static_cast<std::int64_t>(std::floor(displayed)); }
  static std::string Plain(double displayed) { return std::to_string(static_cast<std::int64_t>(std::floor(displayed))); }
  static double ForFormatter(double displayed) { return std::floor(displayed); }
};

// The app's counter: counts in real numbers and shows the whole part (floor).
class CounterText : public CounterCore<AppCounterTraits> {};

}  // namespace app
