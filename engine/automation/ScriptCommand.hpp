#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/ObjectPath.hpp"

namespace engine {

// One line of an automation script, already checked by ScriptParser.
struct ScriptCommand {
  int line = 0;     // 1-based line in the script, for error messages at run time
  double time = 0;  // app time in seconds at which the command runs
  std::string verb;
  std::vector<std::string> args;  // as written; `type` keeps its TEXT verbatim

  // Typed views of `args`. The parser has already checked every argument for
  // its verb, so these fail only on a wrong index or kind: NaN, -1, empty
  // text and no path then.
  double Number(std::size_t i) const;
  int Integer(std::size_t i) const;
  std::string_view Text(std::size_t i) const;
  std::optional<ObjectPath> Path(std::size_t i) const;
};

}  // namespace engine
