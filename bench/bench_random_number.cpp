// What a frame of the random number tool costs, logic and software drawing at
// 1080x1920: the tool at rest, and the display counting up to a draw (a new
// number every frame), against the engine's empty frame in the same run.
// "Frame" redraws the whole screen, as screenshots and the ball's benchmark
// do; "Window" draws as the window does, only when something changed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/menu/BallMenu.hpp"
#include "app/random_number/RandomNumberManager.hpp"
#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "app/view/CounterText.hpp"
#include "bench/support/SoftwareTarget.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

using bench::SoftwareTarget;

// The app on the main scene, switched to the random number tool, with its own
// throw-away data folder.
class RandomNumberApp {
 public:
  RandomNumberApp() {
    dataDir_ = std::filesystem::temp_directory_path() / ("orbalis-bench-random-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir_));
    engine.input().SetScreenSize({kWidth, kHeight});
    app::AppScenes::RegisterAll(engine.scene());
    engine.scene().LoadSceneNow(app::MainScene::kName);
    engine.RunFrame(kFrame);  // the menu starts
    engine.scene().FindObjectOfType<app::BallMenu>()->SwitchDialog(app::GameDialog::Random);
    engine.RunFrame(kFrame);
    tool = engine.scene().FindObjectOfType<app::RandomNumberManager>();
  }
  ~RandomNumberApp() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // The widest bounds and a count slowed to last the whole benchmark, so every
  // measured frame shows a new ten-character number.
  void StartEndlessCount() {
    tool->minNumberText->SetText("-999999999");
    tool->maxNumberText->SetText("999999999");
    tool->generateNumberText->_duration = 1e6;
    tool->_generateButton->onClick.Invoke();
  }

  engine::Engine engine;
  app::RandomNumberManager* tool = nullptr;

 private:
  std::filesystem::path dataDir_;
};

void Frame(engine::Engine& engine, SoftwareTarget& target) {
  engine.RunFrame(kFrame);
  engine.Subsystem<engine::Renderer>().DrawFrame(target.backend());
}

void WindowFrame(engine::Engine& engine, SoftwareTarget& target) {
  engine.RunFrame(kFrame);
  engine.Subsystem<engine::Renderer>().DrawIfChanged(target.backend());
}

void BM_EmptyEngineFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.input().SetScreenSize({kWidth, kHeight});
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (auto _ : state) Frame(engine, target);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberAtRestFrame(benchmark::State& state) {
  RandomNumberApp app;
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (int i = 0; i < 60; ++i) Frame(app.engine, target);  // art rasterised
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_RandomNumberAtRestFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberCountingFrame(benchmark::State& state) {
  RandomNumberApp app;
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (int i = 0; i < 60; ++i) Frame(app.engine, target);
  app.StartEndlessCount();
  for (int i = 0; i < 10; ++i) Frame(app.engine, target);
  for (auto _ : state) Frame(app.engine, target);
}
BENCHMARK(BM_RandomNumberCountingFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberAtRestWindow(benchmark::State& state) {
  RandomNumberApp app;
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (int i = 0; i < 60; ++i) WindowFrame(app.engine, target);
  for (auto _ : state) WindowFrame(app.engine, target);
}
BENCHMARK(BM_RandomNumberAtRestWindow)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberCountingWindow(benchmark::State& state) {
  RandomNumberApp app;
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (int i = 0; i < 60; ++i) WindowFrame(app.engine, target);
  app.StartEndlessCount();
  for (int i = 0; i < 10; ++i) WindowFrame(app.engine, target);
  for (auto _ : state) WindowFrame(app.engine, target);
}
BENCHMARK(BM_RandomNumberCountingWindow)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Without drawing: what the tool's own steps and the counter cost per frame.
void BM_EmptyEngineUpdateOnly(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(BM_EmptyEngineUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberCountingUpdateOnly(benchmark::State& state) {
  RandomNumberApp app;
  app.StartEndlessCount();
  for (int i = 0; i < 10; ++i) app.engine.RunFrame(kFrame);
  for (auto _ : state) app.engine.RunFrame(kFrame);
}
BENCHMARK(BM_RandomNumberCountingUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
