#pragma once
#include <optional>
#include <string>

namespace app {

// What a bound field may hold. At most nine digits keep every bound, and the
// upper bound plus one, inside a signed 32-bit integer.
class BoundRules {
 public:
  static constexpr int kMaxLength = 9;
  static constexpr int kMaxLengthWithMinus = 10;
  // Nine digits, not ten: a text that gets too long becomes this, with its sign.
  static constexpr const char* kReplacement = "214748364";

  // The text a field must be given instead of `arg`, or none when `arg` is within the limit.
  static std::optional<std::string> Replacement(const std::string& arg);
  // The bound a field's text names: an optional leading minus and decimal digits,
  // nothing else, within a signed 32-bit integer. None for "", "-", "1-2" or " 5".
  static std::optional<int> Parse(const std::string& text);
};

}  // namespace app
