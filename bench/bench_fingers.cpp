// What the finger chooser's busiest frame costs: ten rings of particles under
// ten resting fingers while a selection steps and the start button's glow
// plays, logic and software drawing at 1080x1920, against the engine's empty
// frame in the same run. A selection that ends is started again at once, so
// every measured frame is one of a running selection.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/fingers/FingerDialog.hpp"
#include "app/menu/BallMenu.hpp"
#include "app/menu/GameDialog.hpp"
#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "bench/support/SoftwareTarget.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/ui/Button.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;
constexpr int kFingers = 10;

using bench::SoftwareTarget;

class FingersApp {
 public:
  FingersApp() {
    dataDir_ = std::filesystem::temp_directory_path() / ("orbalis-bench-fingers-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir_));
    engine.input().SetScreenSize({kWidth, kHeight});
    app::AppScenes::RegisterAll(engine.scene());
    engine.scene().LoadSceneNow(app::MainScene::kName);
    engine.RunFrame(kFrame);
    engine.scene().FindObjectOfType<app::BallMenu>()->SwitchDialog(app::GameDialog::Fingers);
    engine.RunFrame(kFrame);
    for (int id = 0; id < kFingers; ++id) {
      // Two rows of five across the middle of the screen.
      engine.input().TouchDown(id, {150.0f + 195.0f * static_cast<float>(id % 5), 900.0f + 350.0f * (id / 5)});
      engine.RunFrame(kFrame);
    }
    dialog = engine::Ref<app::FingerDialog>(engine.scene().FindObjectOfType<app::FingerDialog>());
  }
  ~FingersApp() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // Starts a selection whenever none runs, as a press of the start button does.
  void KeepSelecting() {
    engine::Button* start = dialog.get() ? dialog.get()->_startButton.get() : nullptr;
    if (start && start->interactable()) start->onClick.Invoke();
  }

  engine::Engine engine;
  engine::Ref<app::FingerDialog> dialog;

 private:
  std::filesystem::path dataDir_;
};

void BM_EmptyEngineFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.input().SetScreenSize({kWidth, kHeight});
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (auto _ : state) {
    engine.RunFrame(kFrame);
    engine.Subsystem<engine::Renderer>().DrawFrame(target.backend());
  }
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_TenRingsSelectingFrame(benchmark::State& state) {
  FingersApp app;
  SoftwareTarget target(static_cast<int>(kWidth), static_cast<int>(kHeight));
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

void BM_EmptyEngineUpdateOnly(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(BM_EmptyEngineUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
