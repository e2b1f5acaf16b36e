// What a software-drawn 1080x1920 frame costs: clearing an empty frame (the
// floor), drawing the render demo as it animates, and the check that skips a
// frame in which nothing changed (what a still screen pays).
#include <benchmark/benchmark.h>

#include "app/demo/RenderDemoScene.hpp"
#include "app/scene/AppScenes.hpp"
#include "bench/support/SoftwareTarget.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"

namespace {

using bench::SoftwareTarget;

constexpr double kFrame = 1.0 / 60.0;

void BM_ClearOnlyFrame(benchmark::State& state) {
  engine::Engine engine;
  SoftwareTarget target(1080, 1920);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  for (auto _ : state) {
    engine.RunFrame(kFrame);
    renderer.DrawFrame(target.backend());
  }
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RenderDemoFrame(benchmark::State& state) {
  engine::Engine engine;
  app::AppScenes::RegisterAll(engine.scene());
  engine.scene().LoadSceneNow(app::RenderDemoScene::kName);
  SoftwareTarget target(1080, 1920);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);  // sparks in full flow
  for (auto _ : state) {
    engine.RunFrame(kFrame);
    renderer.DrawFrame(target.backend());
  }
  state.SetLabel(std::to_string(renderer.queue().size()) + " items");
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RenderDemoStillFrameSkipped(benchmark::State& state) {
  engine::Engine engine;
  app::AppScenes::RegisterAll(engine.scene());
  engine.scene().LoadSceneNow(app::RenderDemoScene::kName);
  SoftwareTarget target(1080, 1920);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  engine.RunFrame(kFrame);
  renderer.DrawIfChanged(target.backend());
  // Nothing moves between these checks, so none of them draws.
  for (auto _ : state) benchmark::DoNotOptimize(renderer.DrawIfChanged(target.backend()));
  if (renderer.framesDrawn() != 1) state.SkipWithError("a still frame was drawn again");
}
BENCHMARK(BM_RenderDemoStillFrameSkipped)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
