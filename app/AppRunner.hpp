#pragma once
#include <memory>
#include <string>

#include "engine/automation/LaunchOptions.hpp"

namespace engine {
class Backend;
class Engine;
class ScriptRunner;
}  // namespace engine

namespace app {

// Puts the app together from its launch options: platform services, scenes,
// the start-up call, the first scene, the backend and the script. The binary
// and the whole-app tests share it, so tests run exactly what users run.
class AppRunner {
 public:
  explicit AppRunner(engine::LaunchOptions options);
  ~AppRunner();

  // False with the reason in `error` when the app cannot start.
  bool Start(std::string* error);
  // Runs until quit; the exit code (0, or 1 when the script failed).
  int Run();

  engine::Engine& engine() { return *engine_; }
  engine::ScriptRunner* script() { return script_.get(); }
  const engine::LaunchOptions& options() const { return options_; }

 private:
  engine::LaunchOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Backend> backend_;
  std::unique_ptr<engine::ScriptRunner> script_;
};

}  // namespace app
