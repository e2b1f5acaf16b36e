// The cost of the app at rest: CPU per second of app time, paced as a window
// paces it (the FramePacer deciding from the clock's motion marks and whether
// the frame drew) and drawing in software at 1080x1920 only frames that
// changed, against an empty scene paced the same way. Each iteration runs a
// fixed number of app seconds, so the figure does not depend on wall time.
//   core_percent: CPU over app time, in % of one core
//   drawn_per_s, frames_per_s: frames drawn and run per app second
// With a DISPLAY (an X server such as Xvfb) the app also runs as a process in
// its own window, beside the bare SDL program waiting for events in a window
// of the same size (bench/floor/bare_sdl.cpp): core_percent there is the
// process's CPU (every thread) over wall time, measured after a warm-up.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "bench/support/SoftwareTarget.hpp"
#include "bench/support/SpawnWithDrivers.hpp"
#include "engine/automation/InputCommands.hpp"
#include "engine/automation/ScriptParser.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/time/FramePacer.hpp"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kAppSecondsPerIteration = 10;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// An engine run frame by frame as a window would run it, minus the sleeping.
class PacedRun {
 public:
  // `script`: commands run on the app's clock before measuring (taps to open a
  // dialog); `ballTheme`: the look the ball wears from the start ("" for the default).
  explicit PacedRun(bool withApp, const std::string& script = "", const std::string& ballTheme = "") {
    dataDir_ = std::filesystem::temp_directory_path() / ("orbalis-bench-idle-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir_));
    engine.input().SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    if (!script.empty()) {
      engine::ScriptParseResult parsed = engine::ScriptParser::Parse(script);
      if (parsed.ok()) {
        script_ = std::make_unique<engine::ScriptRunner>(std::move(parsed.commands));
        engine::InputCommands::Register(*script_);
        commands_ = engine.AddFrameStep(engine::FramePhase::ScriptCommands, [this] { script_->RunDue(engine); });
      }
    }
    if (!ballTheme.empty()) engine.preferences().SetString(app::ThemeUtils::kBallThemeKey, ballTheme);
    if (withApp) {
      app::AppScenes::RegisterAll(engine.scene());
      engine.scene().LoadSceneNow(app::MainScene::kName);
    }
  }
  ~PacedRun() {
    if (script_) engine.RemoveFrameStep(commands_);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  bool scriptFailed() const { return script_ && script_->failed(); }

  // Runs frames until `seconds` of app time have passed.
  void Run(double seconds) {
    const int fps = engine.clock().targetFrameRate() > 0 ? engine.clock().targetFrameRate() : 60;
    const engine::FramePacer pacer(fps);
    const double end = engine.clock().unscaledTime() + seconds;
    while (engine.clock().unscaledTime() < end) {
      engine.RunFrame(delta_);
      ++frames_;
      const bool drew = engine.Subsystem<engine::Renderer>().DrawIfChanged(target_.backend());
      if (drew) ++drawn_;
      delta_ = pacer.NextInterval({engine.clock().busyMotion(), engine.clock().idleMotion(), drew});
    }
  }

  std::uint64_t frames() const { return frames_; }
  std::uint64_t drawn() const { return drawn_; }

  engine::Engine engine;

 private:
  std::filesystem::path dataDir_;
  bench::SoftwareTarget target_{kWidth, kHeight};
  std::unique_ptr<engine::ScriptRunner> script_;
  engine::FrameStep commands_;
  double delta_ = 1.0 / 60;
  std::uint64_t frames_ = 0;
  std::uint64_t drawn_ = 0;
};

void MeasureAtRest(benchmark::State& state, PacedRun& run) {
  // Started, dialogs open, loops under way, and art settled at its final
  // sizes: art drawn while a dialog grows is made again once its size holds.
  run.Run(8);
  if (run.scriptFailed()) {
    state.SkipWithError("the set-up script failed");
    return;
  }
  double cpu = 0;
  const std::uint64_t frames0 = run.frames(), drawn0 = run.drawn();
  for (auto _ : state) {
    const double before = CpuSeconds();
    run.Run(kAppSecondsPerIteration);
    cpu += CpuSeconds() - before;
  }
  const double appSeconds = kAppSecondsPerIteration * static_cast<double>(state.iterations());
  state.counters["core_percent"] = 100.0 * cpu / appSeconds;
  state.counters["frames_per_s"] = static_cast<double>(run.frames() - frames0) / appSeconds;
  state.counters["drawn_per_s"] = static_cast<double>(run.drawn() - drawn0) / appSeconds;
}

// The floor: an engine with nothing in its scene.
void BM_IdleEmptyScene(benchmark::State& state) {
  PacedRun run(false);
  MeasureAtRest(state, run);
}
BENCHMARK(BM_IdleEmptyScene)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdleBallFloating(benchmark::State& state) {
  PacedRun run(true);
  MeasureAtRest(state, run);
}
BENCHMARK(BM_IdleBallFloating)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdleBallSettingsOpen(benchmark::State& state) {
  PacedRun run(true, "0.5 tap BallManagerDialog/**/_settingsButton\n");
  MeasureAtRest(state, run);
}
BENCHMARK(BM_IdleBallSettingsOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// A look whose surface glows for ever, under its settings: the glow rests with the tool.
void BM_IdleLavaSettingsOpen(benchmark::State& state) {
  PacedRun run(true, "0.5 tap BallManagerDialog/**/_settingsButton\n", "Ball_Lava");
  MeasureAtRest(state, run);
}
BENCHMARK(BM_IdleLavaSettingsOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- in a window, whole processes ---

namespace fs = std::filesystem;

constexpr int kWindowWidth = 450;  // the app's own window size
constexpr int kWindowHeight = 800;
constexpr double kWarmUpSeconds = 8;  // started, the script's taps done, art settled at its final sizes
constexpr double kWindowSeconds = 10;

fs::path BuildDir() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path().parent_path();
}

// User plus system CPU of a live process, every thread, in seconds; < 0 once it is gone.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return -1;
  // The name in parentheses may hold spaces: the fields counted after its end.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::stoull(field);
    if (index == 15) {
      stime = std::stoull(field);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A program in its own window on the X server, ended when this goes.
class WindowedProcess {
 public:
  explicit WindowedProcess(const std::vector<std::string>& argv) : pid_(bench::SpawnWithDrivers(argv, "x11")) {}
  ~WindowedProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);  // SDL turns it into a quit
    for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  WindowedProcess(const WindowedProcess&) = delete;
  WindowedProcess& operator=(const WindowedProcess&) = delete;

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

void MeasureWindow(benchmark::State& state, const std::vector<std::string>& argv) {
  for (auto _ : state) {
    WindowedProcess process(argv);
    if (process.pid() <= 0) {
      state.SkipWithError(("cannot start " + argv[0]).c_str());
      return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kWarmUpSeconds));
    const double before = ProcessCpuSeconds(process.pid());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kWindowSeconds));
    const double after = ProcessCpuSeconds(process.pid());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (before < 0 || after < 0) {
      state.SkipWithError((argv[0] + " ended before it was measured").c_str());
      return;
    }
    state.counters["core_percent"] = 100.0 * (after - before) / wall;
  }
}

class WindowedApp {
 public:
  explicit WindowedApp(const std::string& script) {
    work_ = fs::temp_directory_path() / ("orbalis-bench-idle-window-" + std::to_string(::getpid()));
    fs::create_directories(work_ / "data");
    std::ofstream(work_ / "run.txt") << script;
  }
  ~WindowedApp() {
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }
  std::vector<std::string> argv() const {
    return {(BuildDir() / "orbalis").string(), "--data-dir", (work_ / "data").string(), "--seed", "1",
            "--script", (work_ / "run.txt").string()};
  }

 private:
  fs::path work_;
};

void BM_WindowBareSdlWaiting(benchmark::State& state) {
  MeasureWindow(state, {(BuildDir() / "bench" / "floor_bare_sdl").string(), "wait", std::to_string(kWindowWidth),
                        std::to_string(kWindowHeight)});
}

void BM_WindowBallFloating(benchmark::State& state) {
  WindowedApp app("# nothing: the ball floats\n");
  MeasureWindow(state, app.argv());
}

void BM_WindowBallSettingsOpen(benchmark::State& state) {
  WindowedApp app("1 tap BallManagerDialog/**/_settingsButton\n");
  MeasureWindow(state, app.argv());
}

const bool kWindowBenchmarks = [] {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  for (const auto& [name, run] : {std::pair{"BM_WindowBareSdlWaiting", &BM_WindowBareSdlWaiting},
                                  std::pair{"BM_WindowBallFloating", &BM_WindowBallFloating},
                                  std::pair{"BM_WindowBallSettingsOpen", &BM_WindowBallSettingsOpen}})
    benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
  return true;
}();

}  // namespace
