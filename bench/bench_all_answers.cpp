// The page of all answers on the main scene: opening it (its rows built) and
// one frame with it open, for the twenty answers the settings let a user keep
// and for an answers file of 20,000 written by another program, against the
// engine's empty frame in the same run. A page that builds one row per
// answer costs in proportion to the file; one that builds the rows in view
// does not. Last, frames of a fast scroll through the open page, each frame
// moving the rows by more than the window holds, so every row is refilled.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ball/AllAnswersMenu.hpp"
#include "app/ball/BallSettingsDialog.hpp"
#include "app/core/SetupFileEnvelope.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/Files.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string AnswersFile(int count) {
  std::string json = R"({"_answers":[)";
  for (int i = 0; i < count; ++i)
    json += (i ? "," : "") + std::string(R"({"Text":"Answer )") + std::to_string(i) + R"(","Active":true})";
  return app::SetupFileEnvelope::Encode(json + "]}");
}

// The app on the main scene, its data folder holding `answers` answers, the
// ball settings open.
class AnswersApp {
 public:
  explicit AnswersApp(int answers) {
    dataDir_ = std::filesystem::temp_directory_path() / ("orbalis-bench-answers-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::Files::WriteAtomically(dataDir_ / "answers.txt", AnswersFile(answers));
    engine.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir_));
    engine.input().SetScreenSize({1080, 1920});
    engine.preferences().SetInt("BallUtils.VISITS", 1);  // a returning user: the file is theirs
    app::AppScenes::RegisterAll(engine.scene());
    engine.scene().LoadSceneNow(app::MainScene::kName);
    engine.RunFrame(kFrame);
    auto* container = engine.scene().FindObjectOfType<app::BallDialogsContainer>();
    dialog_ = dynamic_cast<app::BallSettingsDialog*>(container->ShowBallSettings());
    for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
  }
  ~AnswersApp() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  void OpenPage() {
    dialog_->_lookAllAnswers->onClick.Invoke();
    engine.RunFrame(kFrame);
  }
  // Moves the rows' scroll area (1: top, 0: bottom).
  void ScrollTo(float vertical) {
    auto* page = dialog_->_allAnswersMenu->GetComponent<app::AllAnswersMenu>();
    page->_elementsParent->gameObject()->GetComponentInParent<engine::ScrollRect>()->SetVerticalNormalizedPosition(
        vertical);
  }
  void ClosePage() {
    dialog_->_allAnswersMenu->GetComponent<app::AllAnswersMenu>()->_okButton->onClick.Invoke();
    engine.RunFrame(kFrame);
  }

  engine::Engine engine;

 private:
  std::filesystem::path dataDir_;
  app::BallSettingsDialog* dialog_ = nullptr;
};

void BM_EmptyEngineFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_OpenAllAnswers(benchmark::State& state) {
  AnswersApp app(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    app.OpenPage();
    state.PauseTiming();
    app.ClosePage();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAllAnswers)->Arg(20)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_AllAnswersOpenFrame(benchmark::State& state) {
  AnswersApp app(static_cast<int>(state.range(0)));
  app.OpenPage();
  for (auto _ : state) app.engine.RunFrame(kFrame);
}
BENCHMARK(BM_AllAnswersOpenFrame)->Arg(20)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_AllAnswersScrollFrame(benchmark::State& state) {
  const int answers = static_cast<int>(state.range(0));
  AnswersApp app(answers);
  app.OpenPage();
  // Ten rows a frame: far more than the window holds, however long the list.
  const float step = 10.0f / static_cast<float>(answers);
  float at = 1;
  for (auto _ : state) {
    at -= step;
    if (at < 0) at = 1;
    app.ScrollTo(at);
    app.engine.RunFrame(kFrame);
  }
}
BENCHMARK(BM_AllAnswersScrollFrame)->Arg(20)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
