#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/audio/AudioMixerController.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/core/BallContext.hpp"
#include "app/core/SimpleDataHandler.hpp"
#include "app/fingers/FingerDialog.hpp"
#include "app/fingers/FingerPlace.hpp"
#include "app/scene/FingerDialogTemplate.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace test {

// The finger chooser on a phone, made from its template under a canvas,
// with the app's context for sounds, vibration and counters. Fingers go
// down and up through the engine's input, as the platform gives them.
class FingerChooser {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  FingerChooser() {
    dataDir = std::filesystem::temp_directory_path() /
              ("orbalis-fingers-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    e.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir));
    e.device().platform = engine::PlatformKind::Android;
    engine::GameObject* context = e.scene().CreateObject("BallContext");
    context->SetActive(false);
    context->AddComponent<app::BallContext>();
    context->AddComponent<app::SimpleDataHandler>();
    context->AddComponent<app::AudioMixerController>();
    context->AddComponent<app::SoundPlayer>();
    context->SetActive(true);
    canvasObject = e.scene().CreateObject<engine::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    app::FingerDialogTemplate::Register(e.scene());
  }
  ~FingerChooser() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  void Show() {
    engine::GameObject* root = e.scene().Instantiate(app::FingerDialogTemplate::kName, canvasObject);
    dialog = root ? root->GetComponent<app::FingerDialog>() : nullptr;
    if (!dialog) throw std::runtime_error("the finger dialog template makes no FingerDialog");
    dialog->Show(nullptr);
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  // Finger `id` rests on the touch area, spread so that none covers the button.
  void Down(int id) {
    e.input().TouchDown(id, RestingPlace(id));
    Frames(1);
  }
  void Up(int id) {
    e.input().TouchUp(id);
    Frames(1);
  }
  static engine::Vector2 RestingPlace(int id) {
    return {180.0f + 180.0f * static_cast<float>(id % 5), 800.0f + 300.0f * static_cast<float>(id / 5)};
  }
  engine::Vector2 StartButtonCentre() {
    engine::UiSystem& ui = e.Subsystem<engine::UiSystem>();
    ui.RefreshLayout();
    auto* rect = static_cast<engine::RectTransform*>(dialog->_startButton.get()->transform());
    return ui.ScreenRect(*rect).center();
  }
  // A free finger presses the start button and lets go in the next frame: the
  // click comes with the release, in the frame the selection's first step runs.
  void PressStart(int tapId = 90) {
    e.input().TouchDown(tapId, StartButtonCentre());
    Frames(1);
    e.input().TouchUp(tapId);
    Frames(1);
  }

  std::vector<engine::Color> RingColors() const {
    std::vector<engine::Color> colors;
    for (app::FingerPlace* ring : dialog->rings()) colors.push_back(ring->_particle.get()->startColor);
    return colors;
  }
  static engine::Color Q(const engine::Color& c) { return app::FingerPlace::Quantized(c); }
  // The index of every ring of `color`.
  std::vector<int> RingsOf(const engine::Color& color) const {
    std::vector<int> found;
    const std::vector<engine::Color> colors = RingColors();
    for (std::size_t i = 0; i < colors.size(); ++i)
      if (colors[i] == Q(color)) found.push_back(static_cast<int>(i));
    return found;
  }

  std::vector<int> Vibrations() {
    std::vector<int> ms;
    for (const auto& r : static_cast<engine::RecordingVibrator&>(e.vibrator()).Records()) ms.push_back(r.milliseconds);
    return ms;
  }
  std::size_t Ticks() {
    std::size_t n = 0;
    for (const engine::SoundEvent& s : e.Subsystem<engine::AudioSystem>().sounds()) n += s.clip == "picc_up_666";
    return n;
  }

  // Steps of a full selection of the template's curve, taken as the dialog takes them.
  int FullSelectionSteps() const {
    int steps = 0;
    for (float spent = 0; spent < dialog->_chooseTime; spent += dialog->StepWait(spent)) ++steps;
    return steps;
  }

  engine::Engine e;
  std::filesystem::path dataDir;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  app::FingerDialog* dialog = nullptr;

 private:
  static inline int counter_ = 0;
};

}  // namespace test
