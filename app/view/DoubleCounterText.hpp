#pragma once
#include "app/view/CounterCore.hpp"

namespace app {

struct DoubleCounterTraits {
  using Value = double;
  using Formatted = double;
  static constexpr bool kNotifiesChanges = false;
  static double Displayed(double current) { return current; }
  static FormatArgument Shown(double displayed) { return displayed; }
  // Two decimals: a counter of real numbers that moves would otherwise show
  // a long tail of digits on every frame.
  static std::string Plain(double displayed) { return CompositeFormat::Format("{0:0.##}", {displayed}); }
  static double ForFormatter(double displayed) { return displayed; }
};

// A counter of real numbers shown as they are, without change notifications.
class DoubleCounterText : public CounterCore<DoubleCounterTraits> {};

}  // namespace app
