// What drawing a ball's still stacks as composed pictures saves: the floating
// frame of each look drawn in software on a target that keeps its last frame,
// once with its ComposedGroups on and once with them switched off (every
// member drawn by itself), beside the engine's empty frame in the same run.
// "draws" is the pictures handed to the backend per frame, "compositions" the
// times a group composed its picture afresh while measured (0 when it held).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/BenchApp.hpp"
#include "engine/render/ComposedGroup.hpp"

namespace {

using bench::BenchApp;
using bench::kFrame;
using bench::SoftwareTarget;

std::uint64_t Compositions(BenchApp& app) {
  std::uint64_t total = 0;
  for (auto* group : app.engine.scene().FindObjectsOfType<engine::ComposedGroup>()) total += group->compositions();
  return total;
}

void Floating(benchmark::State& state, const char* theme, bool composed) {
  BenchApp app("composed", [&](engine::Engine& engine) {
    engine.preferences().SetInt("LAST_TOGGLE_KEY", 0);
    engine.preferences().SetString("BALL_THEME_KEY", theme);
  });
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  engine::Renderer& renderer = app.engine.Subsystem<engine::Renderer>();
  const auto frame = [&] {
    app.engine.RunFrame(kFrame);
    return renderer.DrawIfChanged(target.backend());
  };
  for (int i = 0; i < 60; ++i) frame();  // art rasterised at its sizes
  for (auto* group : app.engine.scene().FindObjectsOfType<engine::ComposedGroup>()) group->SetEnabled(composed);
  for (int i = 0; i < 60; ++i) frame();  // the float and the lean under way
  const std::uint64_t before = Compositions(app);
  double draws = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (frame()) draws += static_cast<double>(renderer.lastDraws());
    ++frames;
  }
  state.counters["draws"] = frames ? draws / static_cast<double>(frames) : 0;
  state.counters["compositions"] = static_cast<double>(Compositions(app) - before);
}

void BM_RegularComposed(benchmark::State& state) { Floating(state, "Ball_Regular", true); }
void BM_RegularOneByOne(benchmark::State& state) { Floating(state, "Ball_Regular", false); }
void BM_SoilComposed(benchmark::State& state) { Floating(state, "Ball_Soil", true); }
void BM_SoilOneByOne(benchmark::State& state) { Floating(state, "Ball_Soil", false); }

BENCHMARK(bench::EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_RegularComposed)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_RegularOneByOne)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_SoilComposed)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_SoilOneByOne)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
