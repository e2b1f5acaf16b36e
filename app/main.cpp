/*
 * Turns the command line into launch options, answers help and version requests at once, and
 * otherwise starts the app runner and returns its exit code. Arguments that do not parse and a
 * failed start both return 2.
 */
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppRunner.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Engine.hpp"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void RequestStop(int) { g_stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = engine::LaunchOptions::Parse(args, &error);
  if (!options) {
    std::fprintf(stderr, "orbalis: %s\n\n%s", error.c_str(), engine::LaunchOptions::Usage("orbalis").c_str());
    return 2;
  }
  if (options->showHelp) {
    std::printf("%s", engine::LaunchOptions::Usage("orbalis").c_str());
    return 0;
  }
  if (options->showVersion) {
    std::printf("orbalis %s\n", ORBALIS_VERSION);
    return 0;
  }

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  app::AppRunner runner(*options);
  if (!runner.Start(&error)) {
    std::fprintf(stderr, "orbalis: %s\n", error.c_str());
    return 2;
  }
  runner.engine().AddFrameStep(engine::FramePhase::Input, [&runner] {
    // The handler just sets the flag; the quit happens here, in the input phase of a frame,
    // because a signal may interrupt code at any point.
    if (g_stopRequested) runner.engine().Quit();
  });
  const int code = runner.Run();
  if (code != 0 && runner.script() && runner.script()->error())
    std::fprintf(stderr, "orbalis: %s\n", runner.script()->error()->c_str());
  return code;
}
