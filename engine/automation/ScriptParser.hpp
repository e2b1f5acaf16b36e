#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/ScriptCommand.hpp"

namespace engine {

struct ScriptParseError {
  int line = 0;  // 0 when the script as a whole is at fault (e.g. unreadable)
  std::string message;  // names the line, e.g. "line 4: 'tap-at' expects ..."
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;  // empty whenever there is an error
  std::optional<ScriptParseError> error;

  bool ok() const { return !error.has_value(); }
};

// Reads automation scripts: one command per line, "T verb args...", where T
// is the app time in seconds and never goes back. Lines whose first non-blank
// character is '#' are comments (a '#' later on a line is data: `type` text
// may hold one). A script is taken whole or not at all: the first bad line
// stops parsing, and the reason is also logged.
class ScriptParser {
 public:
  static ScriptParseResult Parse(std::string_view text);
  static ScriptParseResult ParseFile(const std::filesystem::path& path);
};

}  // namespace engine
