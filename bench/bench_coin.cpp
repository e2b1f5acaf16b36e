// What a frame of the coin costs, logic and software drawing at 1080x1920:
// the coin at rest, and the coin in the air spinning (thrown again as soon as
// it lands, so every measured frame turns the lit 3D coin, moves its shadow
// and, around the top and the landing, its sparks and ring), against the
// engine's empty frame in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/coin/CoinManagerDialog.hpp"
#include "app/menu/BallMenu.hpp"
#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "bench/support/SoftwareTarget.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/DataFolder.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

using bench::SoftwareTarget;

// The app on the main scene with the coin tool shown, in a throw-away data folder.
class CoinApp {
 public:
  CoinApp() {
    dataDir_ = std::filesystem::temp_directory_path() / ("orbalis-bench-coin-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir_));
    engine.input().SetScreenSize({kWidth, kHeight});
    app::AppScenes::RegisterAll(engine.scene());
    engine.scene().LoadSceneNow(app::MainScene::kName);
    engine.RunFrame(kFrame);
    if (auto* menu = engine.scene().FindObjectOfType<app::BallMenu>()) menu->SwitchDialog(app::GameDialog::Coin);
    engine.RunFrame(kFrame);
    dialog = engine.scene().FindObjectOfType<app::CoinManagerDialog>();
  }
  ~CoinApp() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  engine::Engine engine;
  app::CoinManagerDialog* dialog = nullptr;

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

void BM_CoinAtRestFrame(benchmark::State& state) {
  CoinApp app;
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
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
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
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
void BM_EmptyEngineUpdateOnly(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(BM_EmptyEngineUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_CoinSpinningUpdateOnly(benchmark::State& state) {
  CoinApp app;
  if (!app.dialog) {
    state.SkipWithError("no coin dialog");
    return;
  }
  for (auto _ : state) {
    if (!app.dialog->throwing()) app.dialog->PlayCoin();
    app.engine.RunFrame(kFrame);
  }
}
BENCHMARK(BM_CoinSpinningUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
