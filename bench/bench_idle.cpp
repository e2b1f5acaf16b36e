// The cost of the app at rest: CPU per second of app time, paced as a window
// paces it (the FramePacer deciding from the clock's motion marks and whether
// the frame drew) and drawing in software at 1080x1920 only frames that
// changed, against an empty scene paced the same way. Each iteration runs a
// fixed number of app seconds, so the figure does not depend on wall time.
//   core_percent: CPU over app time, in % of one core
//   drawn_per_s, frames_per_s: frames drawn and run per app second
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "bench/support/SoftwareTarget.hpp"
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
  // `script`: commands run on the app's clock before measuring (taps to open a dialog).
  explicit PacedRun(bool withApp, const std::string& script = "") {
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
    const engine::FramePacer pacer(fps, std::min(fps, 30));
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
  run.Run(3);  // art rasterised, dialogs open, loops under way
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

}  // namespace
