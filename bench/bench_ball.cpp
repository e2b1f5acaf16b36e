// What a frame of the answer ball costs, logic and software drawing at
// 1080x1920: the ball floating at rest, the grass-swaying look at rest, and
// the ball shaking for an answer (shake mode with the phone shaken without
// pause, so it never stops), against the engine's empty frame in the same run.
#include <benchmark/benchmark.h>

#include "bench/support/BenchApp.hpp"

namespace {

using bench::Frame;
using bench::SoftwareTarget;
constexpr double kFrame = bench::kFrame;

// The app on the ball in the given trigger mode and look.
struct BallApp : bench::BenchApp {
  explicit BallApp(int triggerMode, const char* theme = "Ball_Regular")
      : BenchApp("ball", [=](engine::Engine& engine) {
          engine.preferences().SetInt("LAST_TOGGLE_KEY", triggerMode);
          engine.preferences().SetString("BALL_THEME_KEY", theme);
        }) {}
};

BENCHMARK(bench::EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BallFloatingFrame(benchmark::State& state) {
  BallApp app(0);
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 120; ++i) Frame(app.engine, target);  // art rasterised, floating under way
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_BallFloatingFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Soil's grass sways on a material property that changes every frame, so its
// ball's texture is re-shaded every frame: the costliest look at rest.
void BM_SoilBallFloatingFrame(benchmark::State& state) {
  BallApp app(0, "Ball_Soil");
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 120; ++i) Frame(app.engine, target);
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_SoilBallFloatingFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BallShakingFrame(benchmark::State& state) {
  BallApp app(1);
  SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 60; ++i) Frame(app.engine, target);
  app.engine.input().SetAcceleration({0, 3.5f, 0});  // well above the threshold, every frame
  for (int i = 0; i < 30; ++i) Frame(app.engine, target);
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_BallShakingFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The same two states without drawing: what the ball's own logic, tweens and
// material bakes cost per frame, against the engine's own empty frame.
BENCHMARK(bench::EmptyEngineUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BallFloatingUpdateOnly(benchmark::State& state) {
  BallApp app(0);
  for (int i = 0; i < 120; ++i) app.engine.RunFrame(kFrame);
  for (auto _ : state) app.engine.RunFrame(kFrame);
}
BENCHMARK(BM_BallFloatingUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BallShakingUpdateOnly(benchmark::State& state) {
  BallApp app(1);
  for (int i = 0; i < 60; ++i) app.engine.RunFrame(kFrame);
  app.engine.input().SetAcceleration({0, 3.5f, 0});
  for (int i = 0; i < 30; ++i) app.engine.RunFrame(kFrame);
  for (auto _ : state) app.engine.RunFrame(kFrame);
}
BENCHMARK(BM_BallShakingUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
