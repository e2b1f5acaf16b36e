/*
 * Converts a command's stored argument strings on demand; the number readers go through Text,
 * whose empty view for a bad index makes them return their failure value.
 */
#include "engine/automation/ScriptCommand.hpp"

#include <charconv>
#include <limits>
#include <system_error>

namespace engine {

double ScriptCommand::Number(std::size_t i) const {
  const auto text = Text(i);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "1.5s" parses as 1.5 but leaves "s" over, so it gives NaN.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return value;
}

int ScriptCommand::Integer(std::size_t i) const {
  const auto text = Text(i);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // No touch ID can be mistaken for this -1, since the parser admits digits only.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return -1;
  return value;
}

std::string_view ScriptCommand::Text(std::size_t i) const {
  return i < args.size() ? std::string_view(args[i]) : std::string_view();
}

std::optional<ObjectPath> ScriptCommand::Path(std::size_t i) const {
  if (i >= args.size()) return std::nullopt;
  return ObjectPath::Parse(args[i]);
}

}  // namespace engine
