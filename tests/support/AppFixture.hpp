#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/core/Context.hpp"
#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "engine/core/Engine.hpp"
#include "engine/storage/DataFolder.hpp"
#include "tests/support/HeadlessAudio.hpp"

namespace test {

// A fresh app in memory: its own engine with the headless audio, its own
// empty data folder, the main scene loaded. Frames are the fixed 1/60 s of
// headless runs.
class AppFixture : public ::testing::Test {
 protected:
  AppFixture() {
    dataDir = std::filesystem::temp_directory_path() /
              ("orbalis-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir));
    InstallHeadlessAudio(engine);
    app::AppScenes::RegisterAll(engine.scene());
  }
  ~AppFixture() override {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  void LoadMain() { ASSERT_TRUE(engine.scene().LoadSceneNow(app::MainScene::kName)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }

  engine::Engine engine;
  std::filesystem::path dataDir;

 private:
  static inline int counter_ = 0;
};

}  // namespace test
