// What the finger chooser's busiest frame costs: ten rings of particles under
// ten resting fingers while a selection steps and the start button's glow
// plays, logic and software drawing at 1080x1920, against the engine's empty
// frame in the same run. A selection that ends is started again at once, so
// every measured frame is one of a running selection.
#include <benchmark/benchmark.h>

#include "app/fingers/FingerDialog.hpp"
#include "bench/support/BenchApp.hpp"
#include "engine/ui/Button.hpp"

namespace {

constexpr int kFingers = 10;
constexpr double kFrame = bench::kFrame;

using bench::SoftwareTarget;

// The finger chooser with ten fingers resting on it.
struct FingersApp : bench::BenchApp {
  FingersApp() : BenchApp("fingers") {
    ShowTool(app::GameDialog::Fingers);
    for (int id = 0; id < kFingers; ++id) {
      // Two rows of five across the middle of the screen.
      engine.input().TouchDown(id, {150.0f + 195.0f * static_cast<float>(id % 5), 900.0f + 350.0f * (id / 5)});
      engine.RunFrame(kFrame);
    }
    dialog = engine::Ref<app::FingerDialog>(Find<app::FingerDialog>());
  }

  // Starts a selection whenever none runs, as a press of the start button does.
  void KeepSelecting() {
    engine::Button* start = dialog.get() ? dialog.get()->_startButton.get() : nullptr;
    if (start && start->interactable()) start->onClick.Invoke();
  }

  engine::Ref<app::FingerDialog> dialog;
};

BENCHMARK(bench::EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_TenRingsSelectingFrame(benchmark::State& state) {
  FingersApp app;
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  app.KeepSelecting();
  // Rings and glow at their steady particle counts, art rasterised.
  for (int i = 0; i < 90; ++i) {
    app.KeepSelecting();
    app.engine.RunFrame(kFrame);
    app.engine.Subsystem<engine::Renderer>().DrawFrame(target.backend());
  }
  if (!app.dialog.get() || !app.dialog.get()->started() || app.dialog.get()->rings().size() != kFingers) {
    state.SkipWithError("the finger chooser is not selecting among ten rings");
    return;
  }
  for (auto _ : state) {
    app.KeepSelecting();
    app.engine.RunFrame(kFrame);
    app.engine.Subsystem<engine::Renderer>().DrawFrame(target.backend());
  }
}
BENCHMARK(BM_TenRingsSelectingFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Without drawing: the rings' particles, their following and the steps.
void BM_TenRingsSelectingUpdateOnly(benchmark::State& state) {
  FingersApp app;
  for (int i = 0; i < 90; ++i) {
    app.KeepSelecting();
    app.engine.RunFrame(kFrame);
  }
  for (auto _ : state) {
    app.KeepSelecting();
    app.engine.RunFrame(kFrame);
  }
}
BENCHMARK(BM_TenRingsSelectingUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

BENCHMARK(bench::EmptyEngineUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
