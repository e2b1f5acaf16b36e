#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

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

namespace bench {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The whole app on its main scene at the phone's reference size, in a data
// folder of its own that goes with it. `prepare` runs before the scene loads,
// for preferences and files the scene should find.
class BenchApp {
 public:
  explicit BenchApp(const std::string& name, const std::function<void(engine::Engine&)>& prepare = {}) {
    dataDir_ = std::filesystem::temp_directory_path() / ("orbalis-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir_));
    engine.input().SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    if (prepare) prepare(engine);
    app::AppScenes::RegisterAll(engine.scene());
    engine.scene().LoadSceneNow(app::MainScene::kName);
  }
  ~BenchApp() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;

  // Shows the tool as its menu button does, once the menu has started.
  void ShowTool(app::GameDialog kind) {
    engine.RunFrame(kFrame);
    if (auto* menu = engine.scene().FindObjectOfType<app::BallMenu>()) menu->SwitchDialog(kind);
    engine.RunFrame(kFrame);
  }
  template <class T>
  T* Find() {
    return engine.scene().FindObjectOfType<T>();
  }

  engine::Engine engine;

 private:
  std::filesystem::path dataDir_;
};

// One frame as a screenshot draws it: the logic, then the whole screen.
inline void Frame(engine::Engine& engine, SoftwareTarget& target) {
  engine.RunFrame(kFrame);
  engine.Subsystem<engine::Renderer>().DrawFrame(target.backend());
}

// The floor every frame figure is read against: an engine with nothing in it.
inline void EmptyEngineFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.input().SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
  SoftwareTarget target(kWidth, kHeight);
  for (auto _ : state) Frame(engine, target);
}

// The floor of figures without drawing.
inline void EmptyEngineUpdateOnly(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.RunFrame(kFrame);
}

}  // namespace bench
