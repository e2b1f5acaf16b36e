// Automation scripts are hand-written text: any bytes at all.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/automation/ObjectPath.hpp"
#include "engine/automation/ScriptParser.hpp"
#include "engine/base/Log.hpp"

namespace {

const std::vector<std::vector<std::string_view>> kChains = {
    {"Canvas", "RouletteDialog", "Panel", "_startButton"},
    {"Canvas", "BallManagerDialog", "Content", "AnswerTextField[3]"},
    {"*"},
};

void Require(bool condition) {
  if (!condition) std::abort();
}

void Exercise(const engine::ObjectPath& path) {
  for (const auto& chain : kChains) (void)path.Matches(chain);
  const auto reparsed = engine::ObjectPath::Parse(path.ToString());
  Require(reparsed && reparsed->segments() == path.segments() && reparsed->anchored() == path.anchored());
}

bool TakesPath(std::string_view verb) {
  return verb == "tap" || verb == "type" || verb == "clear" || verb == "end-edit" || verb == "drag";
}

void CheckCommands(const engine::ScriptParseResult& result) {
  double previousTime = 0;
  int previousLine = 0;
  for (const auto& command : result.commands) {
    Require(command.time >= previousTime && command.line > previousLine);
    previousTime = command.time;
    previousLine = command.line;
    if (TakesPath(command.verb)) {
      const auto path = command.Path(0);
      Require(path.has_value());  // the parser let it through, so it must parse
      Exercise(*path);
    }
    if (command.verb == "tap-at") {
      for (std::size_t i = 0; i < 2; ++i) Require(command.Number(i) >= 0 && command.Number(i) <= 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);  // rejected inputs are the normal case here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = engine::ScriptParser::Parse(text);
  if (result.ok()) {
    CheckCommands(result);
  } else {
    Require(result.commands.empty() && result.error->line > 0 && !result.error->message.empty());
  }
  // The whole input as one path, for paths no script line would reach.
  if (const auto path = engine::ObjectPath::Parse(text)) Exercise(*path);
  engine::Log::Clear();  // the log keeps every line; without this a long run grows without bound
  return 0;
}
