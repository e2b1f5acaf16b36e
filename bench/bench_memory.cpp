// Memory of a session that dresses the ball in look after look, beside a bare
// SDL program (bench/floor/bare_sdl.cpp) in the same run. The session: the
// ball answers, its settings open, each of nine looks is applied in turn
// (each drawn for a while), then the picker walks back to the first look,
// applies it, closes and waits. Figures are resident memory as the kernel
// counts it: the peak (VmHWM, and ru_maxrss of the whole process) and what is
// still held after the return (VmRSS), 3 s after it and once idle art has
// settled out of the caches (14 s after it).
//
// Each session runs in a process of its own, forked before anything is made,
// so one peak cannot hide another:
//   drawn:    every changed frame drawn at 1080x1920 in software, as a window
//             without a GPU draws it (art composited by pixman from its own
//             pixels or a premultiplied copy);
//   headless: as `orbalis --headless` runs it, nothing drawn.
//   bench_memory [drawn|headless|floor]...   (all three by default)
//   bench_memory [--looks N] --here drawn|headless   (one session, not forked: for heaptrack)
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/FarwickStarter.hpp"
#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "bench/support/SoftwareTarget.hpp"
#include "bench/support/SpawnWithDrivers.hpp"
#include "engine/automation/InputCommands.hpp"
#include "engine/automation/LaunchOptions.hpp"
#include "engine/automation/ScriptParser.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/backends/MainLoop.hpp"
#include "engine/backends/PlatformServices.hpp"
#include "engine/backends/headless/HeadlessBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"

namespace {

namespace fs = std::filesystem;

int looks = 9;  // fewer with --looks N, for a profiler
constexpr double kSlideSeconds = 1.3;  // a card's slide and a little more
constexpr double kWaitAfterReturn = 3.0;
constexpr double kSettleSeconds = 11.0;

double MiB(long kib) { return static_cast<double>(kib) / 1024.0; }

// "VmRSS" or "VmHWM" of this process, in KiB.
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

std::string SessionScript() {
  std::ostringstream s;
  double t = 0.3;
  const auto at = [&](double step, const std::string& command) {
    t += step;
    s << t << ' ' << command << '\n';
  };
  at(0, "tap _button");  // a question answered
  at(2.9, "dump answered.json");
  at(0.1, "tap BallManagerDialog/**/_settingsButton");
  at(1.0, "dump settings.json");
  for (int look = 1; look <= looks; ++look) {
    at(0.2, "tap BallSettingsDialog/**/_rightButton");
    at(kSlideSeconds, "tap BallSettingsDialog/**/_actionButton");
    at(1.0, "dump look" + std::to_string(look) + ".json");
  }
  for (int look = looks; look > 0; --look) at(kSlideSeconds, "tap BallSettingsDialog/**/_leftButton");
  at(kSlideSeconds, "tap BallSettingsDialog/**/_actionButton");
  at(0.5, "tap BallSettingsDialog/**/_closeButton");
  at(kWaitAfterReturn, "dump returned.json");
  // Long enough for art no one asked for to leave the cache, and copies no one drew to leave the backend.
  at(kSettleSeconds, "dump settled.json");
  return s.str();
}

struct Marks {
  struct Mark {
    std::string label;
    long rssKiB;
    long peakKiB;  // the peak so far
    std::string held;  // what the renderer and backend hold then
  };
  std::vector<Mark> rss;
};

// The session in this process; prints its figures on stdout.
int RunSession(bool drawn) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path data = fs::temp_directory_path() / ("orbalis-bench-memory-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  Marks marks;
  int result = 0;
  {
    engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = data.string();
    options.seed = 1;
    engine::ScriptParseResult parsed = engine::ScriptParser::Parse(SessionScript());
    if (!parsed.ok()) {
      std::fprintf(stderr, "the session's script: %s\n", parsed.error->message.c_str());
      return 1;
    }
    engine::ScriptRunner script(std::move(parsed.commands));
    engine::InputCommands::Register(script);
    script.SetQuitWhenFinished(true);
    // The script's "dump NAME.json" marks a moment here instead of writing a
    // file: the parser knows that verb, and a dump's own memory would blur the figure.
    std::unique_ptr<bench::SoftwareTarget> target;
    script.SetHandler("dump", [&marks, &target](const engine::ScriptCommand& command, engine::Engine& engine) {
      const std::string file(command.Text(0));
      engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
      char held[200];
      std::snprintf(held, sizeof held, "cache %5.1f MiB in %3zu, exact art %zu, uploaded %zu, composited %4.1f MiB",
                    static_cast<double>(renderer.textures().bytes()) / (1 << 20), renderer.textures().size(),
                    renderer.sizedArt().exactCount(), target ? target->backend().uploadedTextures() : 0,
                    target ? static_cast<double>(target->backend().compositedBytes()) / (1 << 20) : 0.0);
      marks.rss.push_back({file.substr(0, file.size() - 5), StatusKiB("VmRSS"), StatusKiB("VmHWM"), held});
      return std::optional<std::string>();
    });
    engine::Engine engine;
    if (!engine::ConfigurePlatformServices(engine, options)) return 1;
    engine.Subsystem<engine::Renderer>().SetOutputSize({1080, 1920});
    engine.input().SetScreenSize({1080, 1920});
    engine::HeadlessBackend backend;
    backend.Open(engine);
    app::AppScenes::RegisterAll(engine.scene());
    app::FarwickStarter::Init();
    engine.scene().LoadSceneNow(app::MainScene::kName);
    std::optional<engine::FrameStep> draw;
    if (drawn) {
      target = std::make_unique<bench::SoftwareTarget>(1080, 1920);
      draw = engine.AddFrameStep(engine::FramePhase::Render, [&] {
        engine.Subsystem<engine::Renderer>().DrawIfChanged(target->backend());
      });
    }
    result = engine::RunMainLoop(engine, backend, &script);
    if (draw) engine.RemoveFrameStep(*draw);
    const long peak = StatusKiB("VmHWM");
    // What the allocator kept of memory already freed: the figure the app
    // itself cannot lower by letting art go.
    malloc_trim(0);
    const long trimmed = StatusKiB("VmRSS");
    for (const auto& mark : marks.rss)
      std::printf("  %-10s VmRSS %7.1f MiB, peak so far %7.1f MiB  (%s)\n", mark.label.c_str(), MiB(mark.rssKiB),
                  MiB(mark.peakKiB), mark.held.c_str());
    std::printf("  peak       VmHWM %7.1f MiB\n", MiB(peak));
    std::printf("  trimmed    VmRSS %7.1f MiB  (the end, once malloc_trim gave back free pages)\n", MiB(trimmed));
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
  if (result != 0) std::fprintf(stderr, "the session's script failed\n");
  return result;
}

// ru_maxrss of a child that has ended, in KiB; -1 when it failed.
long Reap(pid_t pid) {
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  if (WIFSIGNALED(status)) std::printf("  ended by signal %d\n", WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

long RunFloor() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const std::string floor = ((error ? fs::current_path() : self.parent_path()) / "floor_bare_sdl").string();
  std::vector<std::string> argv{floor, "present", "1080", "1920"};
  const pid_t pid = bench::SpawnWithDrivers(argv, "dummy");
  if (pid == 0) return -1;
  return Reap(pid);
}

long RunForked(bool drawn) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int code = RunSession(drawn);
    std::fflush(stdout);
    _exit(code);
  }
  return Reap(pid);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> runs(argv + 1, argv + argc);
  if (runs.size() >= 2 && runs[0] == "--looks") {
    looks = std::max(0, std::atoi(runs[1].c_str()));
    runs.erase(runs.begin(), runs.begin() + 2);
  }
  // "--here drawn|headless": one session in this process, for a profiler.
  if (runs.size() == 2 && runs[0] == "--here") return RunSession(runs[1] == "drawn");
  if (runs.empty()) runs = {"floor", "drawn", "headless"};
  int failures = 0;
  for (const std::string& run : runs) {
    long maxrss = -1;
    if (run == "floor") {
      std::printf("floor (bare SDL presenting one 1080x1920 frame):\n");
      maxrss = RunFloor();
    } else if (run == "drawn" || run == "headless") {
      std::printf("nine-look session, %s:\n", run == "drawn" ? "every changed frame drawn in software" : "nothing drawn");
      maxrss = RunForked(run == "drawn");
    } else {
      std::fprintf(stderr, "usage: %s [drawn|headless|floor]...\n", argv[0]);
      return 2;
    }
    if (maxrss < 0) {
      std::printf("  failed\n");
      ++failures;
    } else {
      std::printf("  ru_maxrss  %7.1f MiB\n", MiB(maxrss));
    }
  }
  return failures == 0 ? 0 : 1;
}
