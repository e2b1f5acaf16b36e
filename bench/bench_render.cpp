// What a software-drawn 1080x1920 frame costs: clearing an empty frame (the
// floor), drawing the render demo as it animates, and the check that skips a
// frame in which nothing changed (what a still screen pays).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/demo/RenderDemoScene.hpp"
#include "app/scene/AppScenes.hpp"
#include "engine/backends/sdl/SdlRenderBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"

namespace {

// SDL's software renderer on a surface, as headless screenshots draw.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    backend_ = std::make_unique<engine::SdlRenderBackend>(renderer_);
  }
  ~SoftwareTarget() {
    backend_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  engine::SdlRenderBackend& backend() { return *backend_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::SdlRenderBackend> backend_;
};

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
