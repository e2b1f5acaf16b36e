/*
 * Plays a parsed script against the engine's clock. Each RunDue call runs, in order, the commands
 * whose time has come, looking up every verb in a table of handlers that SetHandler fills. A
 * handler reports failure by returning a message or throwing; either one records the error and
 * asks the engine to quit.
 */
#include "engine/automation/ScriptRunner.hpp"

#include <exception>

#include "engine/automation/StateDump.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"

namespace engine {
namespace {

// Frame times are sums of 1/60; a command at T runs on the frame that reaches T.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {
  // These two verbs need nothing but the engine, so they are there from the start; setting a
  // handler for the same verb later replaces them.
  SetHandler("quit", [](const ScriptCommand&, Engine& engine) -> std::optional<std::string> {
    engine.Quit();
    return std::nullopt;
  });
  SetHandler("dump", [](const ScriptCommand& command, Engine& engine) -> std::optional<std::string> {
    const std::string file(command.Text(0));
    if (!StateDump::WriteFile(engine, file)) return "cannot write the dump to '" + file + "'";
    return std::nullopt;
  });
}

void ScriptRunner::SetHandler(const std::string& verb, CommandHandler handler) { handlers_[verb] = std::move(handler); }

void ScriptRunner::RunDue(Engine& engine) {
  // Commands are taken strictly in list order, so this relies on their times never decreasing.
  while (!failed() && next_ < commands_.size() &&
         commands_[next_].time <= engine.clock().unscaledTime() + kTimeTolerance) {
    // Moves on before the command runs, so one that fails or throws is not run again.
    const ScriptCommand& command = commands_[next_++];
    auto handler = handlers_.find(command.verb);
    if (handler == handlers_.end()) {
      Fail(command, "'" + command.verb + "' is not supported by this build", engine);
      return;
    }
    std::optional<std::string> error;
    try {
      error = handler->second(command, engine);
    } catch (const std::exception& e) {
      error = std::string("failed: ") + e.what();
    }
    if (error) {
      Fail(command, *error, engine);
      return;
    }
    // Commands due after a quit are left unrun, even within the same frame.
    if (engine.quitRequested()) return;
  }
  if (!failed() && finished() && quitWhenFinished_ && !engine.quitRequested()) {
    Log::Info("[Script] the script has run to its end; stopping");
    engine.Quit();
  }
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message, Engine& engine) {
  error_ = "script line " + std::to_string(command.line) + ": " + command.verb + ": " + message;
  Log::Error("[Script] " + *error_);
  engine.Quit();
}

}  // namespace engine
