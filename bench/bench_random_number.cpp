// What a frame of the random number tool costs, logic and software drawing at
// 1080x1920: the tool at rest, and the display counting up to a draw (a new
// number every frame), against the engine's empty frame in the same run.
// "Frame" redraws the whole screen, as screenshots and the ball's benchmark
// do; "Window" draws as the window does, only when something changed.
#include <benchmark/benchmark.h>

#include "app/random_number/RandomNumberManager.hpp"
#include "app/view/CounterText.hpp"
#include "bench/support/BenchApp.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"

namespace {

using bench::Frame;
using bench::SoftwareTarget;
constexpr double kFrame = bench::kFrame;

// The app switched to the random number tool.
struct RandomNumberApp : bench::BenchApp {
  RandomNumberApp() : BenchApp("random") {
    ShowTool(app::GameDialog::Random);
    tool = Find<app::RandomNumberManager>();
  }

  // The widest bounds and a count slowed to last the whole benchmark, so every
  // measured frame shows a new ten-character number.
  void StartEndlessCount() {
    tool->minNumberText->SetText("-999999999");
    tool->maxNumberText->SetText("999999999");
    tool->generateNumberText->_duration = 1e6;
    tool->_generateButton->onClick.Invoke();
  }

  app::RandomNumberManager* tool = nullptr;
};

void WindowFrame(engine::Engine& engine, SoftwareTarget& target) {
  engine.RunFrame(kFrame);
  engine.Subsystem<engine::Renderer>().DrawIfChanged(target.backend());
}

BENCHMARK(bench::EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberAtRestFrame(benchmark::State& state) {
  RandomNumberApp app;
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 60; ++i) Frame(app.engine, target);  // art rasterised
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_RandomNumberAtRestFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberCountingFrame(benchmark::State& state) {
  RandomNumberApp app;
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 60; ++i) Frame(app.engine, target);
  app.StartEndlessCount();
  for (int i = 0; i < 10; ++i) Frame(app.engine, target);
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_RandomNumberCountingFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberAtRestWindow(benchmark::State& state) {
  RandomNumberApp app;
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 60; ++i) WindowFrame(app.engine, target);
  for (auto _ : state) WindowFrame(app.engine, target);
}
BENCHMARK(BM_RandomNumberAtRestWindow)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberCountingWindow(benchmark::State& state) {
  RandomNumberApp app;
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 60; ++i) WindowFrame(app.engine, target);
  app.StartEndlessCount();
  for (int i = 0; i < 10; ++i) WindowFrame(app.engine, target);
  for (auto _ : state) WindowFrame(app.engine, target);
}
BENCHMARK(BM_RandomNumberCountingWindow)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Without drawing: what the tool's own steps and the counter cost per frame.
BENCHMARK(bench::EmptyEngineUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberCountingUpdateOnly(benchmark::State& state) {
  RandomNumberApp app;
  app.StartEndlessCount();
  for (int i = 0; i < 10; ++i) app.engine.RunFrame(kFrame);
  for (auto _ : state) app.engine.RunFrame(kFrame);
}
BENCHMARK(BM_RandomNumberCountingUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
