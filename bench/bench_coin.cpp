// What a frame of the coin costs, logic and software drawing at 1080x1920:
// the coin at rest, and the coin in the air spinning (thrown again as soon as
// it lands, so every measured frame turns the lit 3D coin, moves its shadow
// and, around the top and the landing, its sparks and ring), against the
// engine's empty frame in the same run.
#include <benchmark/benchmark.h>

#include "app/coin/CoinManagerDialog.hpp"
#include "bench/support/BenchApp.hpp"

namespace {

using bench::BenchApp;
using bench::Frame;
using bench::SoftwareTarget;

// The app with the coin tool shown.
struct CoinApp : BenchApp {
  CoinApp() : BenchApp("coin") {
    ShowTool(app::GameDialog::Coin);
    dialog = Find<app::CoinManagerDialog>();
  }
  app::CoinManagerDialog* dialog = nullptr;
};

BENCHMARK(bench::EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_CoinAtRestFrame(benchmark::State& state) {
  CoinApp app;
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 60; ++i) Frame(app.engine, target);  // art rasterised at its drawn sizes
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_CoinAtRestFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_CoinSpinningFrame(benchmark::State& state) {
  CoinApp app;
  if (!app.dialog) {
    state.SkipWithError("no coin dialog");
    return;
  }
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 60; ++i) Frame(app.engine, target);
  app.dialog->PlayCoin();
  for (int i = 0; i < 20; ++i) Frame(app.engine, target);
  for (auto _ : state) {
    if (!app.dialog->throwing()) app.dialog->PlayCoin();
    Frame(app.engine, target);
  }
}
BENCHMARK(BM_CoinSpinningFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The same without drawing: the throw's own logic, tweens and lighting.
BENCHMARK(bench::EmptyEngineUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_CoinSpinningUpdateOnly(benchmark::State& state) {
  CoinApp app;
  if (!app.dialog) {
    state.SkipWithError("no coin dialog");
    return;
  }
  for (auto _ : state) {
    if (!app.dialog->throwing()) app.dialog->PlayCoin();
    app.engine.RunFrame(bench::kFrame);
  }
}
BENCHMARK(BM_CoinSpinningUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
