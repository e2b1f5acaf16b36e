#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/ScriptCommand.hpp"

namespace engine {

class Engine;

// Runs a parsed script against a live engine: each command on the first frame
// whose app time has reached its T, before that frame's update. A failing
// command stops the run; the message names its line.
class ScriptRunner {
 public:
  // Returns an error message, or nothing when the command succeeded.
  using CommandHandler = std::function<std::optional<std::string>(const ScriptCommand&, Engine&)>;

  explicit ScriptRunner(std::vector<ScriptCommand> commands);

  // Subsystems add the commands they serve (input, screenshots, microphone).
  void SetHandler(const std::string& verb, CommandHandler handler);
  bool HasHandler(const std::string& verb) const { return handlers_.count(verb) != 0; }

  // Runs every command that is due; called in the frame's input phase.
  void RunDue(Engine& engine);

  bool finished() const { return next_ >= commands_.size(); }
  bool failed() const { return error_.has_value(); }
  const std::optional<std::string>& error() const { return error_; }
  // When true, the run quits once the last command has run.
  void SetQuitWhenFinished(bool quit) { quitWhenFinished_ = quit; }

 private:
  void Fail(const ScriptCommand& command, const std::string& message, Engine& engine);

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  std::map<std::string, CommandHandler> handlers_;
  std::optional<std::string> error_;
  bool quitWhenFinished_ = false;
};

}  // namespace engine
