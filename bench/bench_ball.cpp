// What a frame of the answer ball costs, logic and software drawing at
// 1080x1920: the ball floating at rest, the grass-swaying look at rest, and
// the ball shaking for an answer (shake mode with the phone shaken without
// pause, so it never stops), against the engine's empty frame in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "bench/support/SoftwareTarget.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/DataFolder.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

using bench::SoftwareTarget;

// The app on the main scene with its own throw-away data folder.
class BallApp {
 public:
  explicit BallApp(int triggerMode, const char* theme = "Ball_Regular") {
    dataDir_ = std::filesystem::temp_directory_path() / ("orbalis-bench-ball-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir_));
    engine.input().SetScreenSize({kWidth, kHeight});
    engine.preferences().SetInt("LAST_TOGGLE_KEY", triggerMode);
    engine.preferences().SetString("BALL_THEME_KEY", theme);
    app::AppScenes::RegisterAll(engine.scene());
    engine.scene().LoadSceneNow(app::MainScene::kName);
  }
  ~BallApp() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  engine::Engine engine;

 private:
  std::filesystem::path dataDir_;
};

void Frame(engine::Engine& engine, SoftwareTarget& target) {
  engine.RunFrame(kFrame);
  engine.Subsystem<engine::Renderer>().DrawFrame(target.backend());
}

void BM_EmptyEngineFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.input().SetScreenSize({kWidth, kHeight});
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (auto _ : state) Frame(engine, target);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BallFloatingFrame(benchmark::State& state) {
  BallApp app(0);
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (int i = 0; i < 120; ++i) Frame(app.engine, target);  // art rasterised, floating under way
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_BallFloatingFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Soil's grass sways on a material property that changes every frame, so its
// ball's texture is re-shaded every frame: the costliest look at rest.
void BM_SoilBallFloatingFrame(benchmark::State& state) {
  BallApp app(0, "Ball_Soil");
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (int i = 0; i < 120; ++i) Frame(app.engine, target);
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_SoilBallFloatingFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BallShakingFrame(benchmark::State& state) {
  BallApp app(1);
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (int i = 0; i < 60; ++i) Frame(app.engine, target);
  app.engine.input().SetAcceleration({0, 3.5f, 0});  // well above the threshold, every frame
  for (int i = 0; i < 30; ++i) Frame(app.engine, target);
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_BallShakingFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The same two states without drawing: what the ball's own logic, tweens and
// material bakes cost per frame, against the engine's own empty frame.
void BM_EmptyEngineUpdateOnly(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(BM_EmptyEngineUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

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
