#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/AnalyticsUtils.hpp"
#include "app/menu/BallMenu.hpp"
#include "app/menu/ToolTable.hpp"
#include "app/random_number/InclusiveDraw.hpp"
#include "app/random_number/RandomNumberManager.hpp"
#include "app/scene/RandomNumberTemplate.hpp"
#include "app/view/CounterText.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/device/Random.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/AppFixture.hpp"

namespace test {

// The random number tool opened from the menu of the real main screen, on a
// phone (so it vibrates), with English as the interface language.
class RandomNumberFixture : public AppFixture {
 protected:
  void SetUp() override {
    engine.device().platform = engine::PlatformKind::Android;
    engine.Subsystem<engine::Localization>().SetCurrentLanguage("English");
    engine.Subsystem<app::ToolTable>().Add(
        engine.scene(), {app::GameDialog::Random, "_randomButton", "menu/random.svg", "menu/random_checked.svg",
                         app::RandomNumberTemplate::kName, "", &app::RandomNumberTemplate::Register});
    BeforeLoad();
    LoadMain();
    Frames(1);  // the menu starts
    engine.scene().FindObjectOfType<app::BallMenu>()->SwitchDialog(app::GameDialog::Random);
    Frames(1);
    tool = engine::Ref<app::RandomNumberManager>(engine.scene().FindObjectOfType<app::RandomNumberManager>());
    ASSERT_TRUE(tool.get());
  }
  // Preferences that must be there before the app starts.
  virtual void BeforeLoad() {}

  app::RandomNumberManager* Tool() { return tool.get(); }
  engine::InputField* Min() { return Tool()->minNumberText.get(); }
  engine::InputField* Max() { return Tool()->maxNumberText.get(); }
  app::CounterText* Counter() { return Tool()->generateNumberText.get(); }
  std::string Shown() { return Counter()->gameObject()->GetComponent<engine::Text>()->text(); }
  std::string DisplayTerm() { return Counter()->gameObject()->GetComponent<engine::Localize>()->term(); }
  std::string English(const char* term) { return engine.Subsystem<engine::Localization>().Translate(term); }

  void SetBounds(const std::string& min, const std::string& max) {
    Min()->SetText(min);
    Max()->SetText(max);
  }
  void Press() { Tool()->_generateButton->onClick.Invoke(); }
  // What the next press from `min` to `max` draws, read off a copy of the app's random source.
  int NextDraw(int min, int max) {
    engine::Random probe = engine.random();
    return app::InclusiveDraw::Draw(probe, min, max);
  }
  // Seeds the app's random source so that the next draw from `min` to `max`
  // is `wanted`: for narrow ranges, where a seed that does so is soon found.
  void NextDrawWillBe(int min, int max, int wanted) {
    for (std::uint64_t seed = 1; seed < 1000000; ++seed) {
      engine::Random probe(seed);
      if (app::InclusiveDraw::Draw(probe, min, max) != wanted) continue;
      engine.random().Seed(seed);
      return;
    }
    FAIL() << "no seed draws " << wanted << " from " << min << ".." << max;
  }
  // Frames until the counter rests on its target (at most `limit`).
  int FramesToRest(int limit = 600) {
    int frames = 0;
    while (Counter()->displayedValue() != Counter()->targetValue() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  std::string Tries() {
    return engine.preferences().GetString(app::AnalyticsUtils::TRIES_PER_SESSION_RANDOM_NUMBER, "(absent)");
  }
  std::vector<engine::SoundEvent> PressSounds() {
    std::vector<engine::SoundEvent> found;
    for (const auto& s : engine.Subsystem<engine::AudioSystem>().sounds())
      if (s.clip == app::RandomNumberManager::kPressSound) found.push_back(s);
    return found;
  }
  std::vector<int> Vibrations() {
    std::vector<int> ms;
    for (const auto& r : static_cast<engine::RecordingVibrator&>(engine.vibrator()).Records()) ms.push_back(r.milliseconds);
    return ms;
  }

  engine::Ref<app::RandomNumberManager> tool;
};

}  // namespace test
