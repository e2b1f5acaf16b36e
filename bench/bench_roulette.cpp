// What a whole spin of the roulette wheel costs, logic and software drawing
// at 1080x1920: 300 frames (5 s) from the press, for wheels of 2, 6, 8 and
// 10 sectors, against 300 frames of the engine's empty frame and of the
// main screen without the tool in the same run.
// CPU time of the whole process, to compare with a browser's process tree.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/roulette/LiveRouletteSet.hpp"
#include "app/roulette/RouletteDialog.hpp"
#include "app/roulette/RouletteUtils.hpp"
#include "app/scene/DefaultRoulettes.hpp"
#include "bench/support/BenchApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace {

constexpr int kSpinFrames = 300;

using bench::Frame;
using bench::kHeight;
using bench::kWidth;
using bench::SoftwareTarget;

// The app on the roulette with one wheel of `sectors` rows.
class RouletteApp : public bench::BenchApp {
 public:
  explicit RouletteApp(int sectors) : BenchApp("roulette", [sectors](engine::Engine& engine) {
    std::vector<app::RouletteElementContent> rows;
    const std::vector<std::string> texts = {"Pizza", "Sushi", "A walk in the park", "Board games", "Soup",
                                            "Visiting friends", "Tea", "Cinema", "Sleeping in", "Salad"};
    for (int i = 0; i < sectors; ++i)
      rows.emplace_back(texts[static_cast<std::size_t>(i)],
                        app::DefaultRoulettes::RowColor(i, app::DefaultRoulettes::Palette()));
    app::RouletteUtils::SaveChanges(app::RouletteVariants({app::RouletteSetup("Bench", rows)}));
    engine.preferences().SetInt(app::RouletteUtils::VISITS, 1);
  }) {
    ShowTool(app::GameDialog::Roulette);
  }
  app::RouletteDialog* dialog() { return Find<app::RouletteDialog>(); }
};

void BM_EmptyEngine300Frames(benchmark::State& state) {
  engine::Engine engine;
  engine.input().SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
  SoftwareTarget target(kWidth, kHeight);
  for (auto _ : state)
    for (int i = 0; i < kSpinFrames; ++i) Frame(engine, target);
}
BENCHMARK(BM_EmptyEngine300Frames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(2);

// The main screen around the tool (background, menu) with the roulette
// dialog hidden: what every tool's frame costs before its own drawing.
void BM_ScreenWithoutTool300Frames(benchmark::State& state) {
  RouletteApp app(8);
  SoftwareTarget target(kWidth, kHeight);
  for (int i = 0; i < 120; ++i) Frame(app.engine, target);
  app.dialog()->gameObject()->SetActive(false);
  for (auto _ : state)
    for (int i = 0; i < kSpinFrames; ++i) Frame(app.engine, target);
}
BENCHMARK(BM_ScreenWithoutTool300Frames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(2);

// The wheel at rest, drawn anyway: what the tool costs when nothing moves
// (the app itself does not redraw an unchanged frame).
void BM_RouletteIdle300Frames(benchmark::State& state) {
  RouletteApp app(8);
  SoftwareTarget target(kWidth, kHeight);
  for (int i = 0; i < 120; ++i) Frame(app.engine, target);
  for (auto _ : state)
    for (int i = 0; i < kSpinFrames; ++i) Frame(app.engine, target);
}
BENCHMARK(BM_RouletteIdle300Frames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(2);

void BM_RouletteWholeSpin(benchmark::State& state) {
  RouletteApp app(static_cast<int>(state.range(0)));
  SoftwareTarget target(kWidth, kHeight);
  for (int i = 0; i < 120; ++i) Frame(app.engine, target);  // art rasterised at its size
  for (auto _ : state) {
    state.PauseTiming();
    // Each spin from a plain wheel, as after a rebuild.
    app::library::Messenger::Broadcast(app::Messages::REBUILD_ROULETTE);
    Frame(app.engine, target);
    state.ResumeTiming();
    app.dialog()->CheckStartWheel();
    int frames = 0;
    for (; frames < kSpinFrames || (app.dialog()->spinning() && frames < kSpinFrames + 5); ++frames)
      Frame(app.engine, target);
    if (app.dialog()->spinning()) state.SkipWithError("the spin did not end within 5 s");
    state.counters["frames"] = frames;
  }
}
BENCHMARK(BM_RouletteWholeSpin)
    ->Arg(2)
    ->Arg(6)
    ->Arg(8)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->MinTime(2);

}  // namespace
