/*
 * Sets up an engine with the app's services, a canvas and the dialog templates, and gives coin
 * tests the means to show the dialog, step time and read back sounds and vibrations. Time moves in
 * fixed steps of a sixtieth of a second and only when a helper runs frames, so results do not
 * depend on the speed of the machine. Show comes first in a test; the helpers that follow a throw
 * work on the dialog it leaves in the member.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/audio/AudioMixerController.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/coin/CoinManagerDialog.hpp"
#include "app/core/BallContext.hpp"
#include "app/core/SimpleDataHandler.hpp"
#include "app/scene/CoinDialogTemplate.hpp"
#include "app/scene/ThemePickerTemplates.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/device/Random.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace test {

// An app context on a phone and the coin dialog shown from its template.
class CoinFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  CoinFixture() {
    // The process id separates test programs running side by side, and the counter separates
    // fixtures within one program.
    dataDir = std::filesystem::temp_directory_path() /
              ("orbalis-coin-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    // Set before the context is built, so its services come to life with the temporary folder in
    // place.
    e.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir));
    e.device().platform = engine::PlatformKind::Android;
    engine::GameObject* context = e.scene().CreateObject("BallContext");
    context->SetActive(false);  // comes to life with all its services in place
    context->AddComponent<app::BallContext>();
    context->AddComponent<app::SimpleDataHandler>();
    context->AddComponent<app::AudioMixerController>();
    sounds = context->AddComponent<app::SoundPlayer>();
    context->SetActive(true);
    canvas = e.scene().CreateObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    app::CoinDialogTemplate::RegisterTool(e.scene());
    app::ThemePickerTemplates::Register(e.scene());
  }
  ~CoinFixture() override {
    // The overload with an error code does not throw for a file system error, which matters inside
    // a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  app::CoinManagerDialog* Show() {
    engine::GameObject* root = e.scene().Instantiate(app::CoinDialogTemplate::kDialog, canvas);
    dialog = engine::Ref<app::CoinManagerDialog>(root->GetComponent<app::CoinManagerDialog>());
    dialog->Show(nullptr);
    Frames(1);
    return dialog.get();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
  }
  // Rounded, not cut off: 0.3 s divided by the frame time may come out just under 18, and
  // truncation would lose a frame.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // Runs until the throw has landed; the time it took, or -1.
  double UntilLanded(double limit = 5) {
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      if (!dialog->throwing()) return i * kFrame;
      e.RunFrame(kFrame);
    }
    return -1;
  }
  // Seeds the engine's generator so that the next throw turns `turns` times and lands on `side`.
  void NextThrowIs(int turns, int side) {
    for (std::uint64_t seed = 1;; ++seed) {
      engine::Random probe(seed);
      const int t = probe.Range(4, 7);
      if (t == turns && probe.Range(0, 2) == side) {
        e.random().Seed(seed);
        return;
      }
    }
  }
  // Times of the sounds of `clip` started since `from`.
  std::vector<double> SoundTimes(const std::string& clip, double from = 0) {
    std::vector<double> at;
    // A sound started exactly at `from` is included, so a time taken just before a press also
    // finds the click of that press.
    for (const engine::SoundEvent& s : e.Subsystem<engine::AudioSystem>().sounds())
      if (s.clip == clip && s.t >= from) at.push_back(s.t);
    return at;
  }
  const std::vector<engine::VibrationRecord>& Vibrations() {
    return static_cast<engine::RecordingVibrator&>(e.vibrator()).Records();
  }
  double Now() { return e.clock().unscaledTime(); }

  engine::Engine e;
  std::filesystem::path dataDir;
  engine::GameObject* canvas = nullptr;
  app::SoundPlayer* sounds = nullptr;
  engine::Ref<app::CoinManagerDialog> dialog;

 private:
  static inline int counter_ = 0;
};

}  // namespace test
