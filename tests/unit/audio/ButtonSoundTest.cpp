/*
 * Checks that the button sound attaches a click to the buttons under its panel and can take it off
 * again. Invoking a button's event should lead to a sound in the audio system's list, which the
 * tests count. Build has to run first: it writes the clip, sets up the services and buttons, and
 * runs the frame in which the listeners are attached.
 */
#include <gtest/gtest.h>

#include "../storage/TempFolder.hpp"
#include "AudioTestKit.hpp"
#include "app/audio/AudioMixerController.hpp"
#include "app/audio/ButtonSound.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/core/Context.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/ui/Button.hpp"

namespace {

// A context with its sound player over a one-clip library, and a panel of
// three buttons (the last one hidden) under a ButtonSound.
class ButtonSoundTest : public ::testing::Test {
 protected:
  // Returns void because the fatal assertion inside requires it; a failure there leaves only this
  // function, not the test that called it.
  void Build(bool soundsOn = true) {
    std::filesystem::create_directories(folder.path() / "sounds");
    ASSERT_TRUE(engine::Files::WriteAtomically(folder.path() / "sounds/click.wav",
                                               audio_test::WavBytes(std::vector<float>(441, 0.3f), 1, 44100)));
    e.SetResources(std::make_unique<engine::Resources>(std::vector<std::filesystem::path>{folder.path()}));
    // Written before the player is created, so the setting is in place whenever the player first
    // looks at it.
    if (!soundsOn) e.preferences().SetInt(app::SoundPlayer::PrefName, 0);
    engine::GameObject* context = e.scene().CreateObject("BallContext");
    context->AddComponent<app::AudioMixerController>();
    context->AddComponent<app::SoundPlayer>(std::vector<std::string>{"click"});
    context->AddComponent<app::Context>();  // last: it looks its services up as it comes to life

    panel = e.scene().CreateObject("Panel");
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* b = e.scene().CreateObject("Button" + std::to_string(i));
      b->SetParent(panel);
      buttons.push_back(b->AddComponent<engine::Button>());
    }
    // Hidden before the frame below runs, so the search for buttons at start does not pick it up.
    buttons[2]->gameObject()->SetActive(false);
    sound = panel->AddComponent<app::ButtonSound>("click");
    e.RunFrame(1.0 / 60.0);
  }
  std::size_t Clicks() { return e.Subsystem<engine::AudioSystem>().sounds().size(); }

  // Declared before the engine and so destroyed after it, which keeps the files in place for as
  // long as the engine could read them.
  engine_test::TempFolder folder;
  engine::Engine e;
  engine::GameObject* panel = nullptr;
  std::vector<engine::Button*> buttons;
  app::ButtonSound* sound = nullptr;
};

TEST_F(ButtonSoundTest, ButtonsActiveAtStartClickAudibly) {
  Build();
  buttons[0]->onClick.Invoke();
  ASSERT_EQ(Clicks(), 1u);
  EXPECT_EQ(e.Subsystem<engine::AudioSystem>().sounds()[0].clip, "click");
  EXPECT_FLOAT_EQ(e.Subsystem<engine::AudioSystem>().sounds()[0].volume, 0.3f);
  buttons[2]->onClick.Invoke();
  EXPECT_EQ(Clicks(), 1u) << "a button hidden at start got no click sound";

  buttons[2]->gameObject()->SetActive(true);
  // Both calls also reach button 0, which has been listening since the start. If listeners piled
  // up, the total would be 1 + 2 + 3 = 6 instead of 3.
  sound->ListenChildren(panel);
  sound->ListenChildren(panel);
  buttons[2]->onClick.Invoke();
  buttons[0]->onClick.Invoke();
  EXPECT_EQ(Clicks(), 3u) << "listening twice still clicks once";
}

TEST_F(ButtonSoundTest, RemovingTakesOffOnlyTheClickSound) {
  Build();
  int own = 0;
  // A second listener on the same event shows that removal picks out the click and does not clear
  // the whole list.
  buttons[1]->onClick.AddListener([&own] { ++own; });
  sound->RemoveListener(panel);
  buttons[1]->onClick.Invoke();
  EXPECT_EQ(own, 1);
  EXPECT_EQ(Clicks(), 0u);
}

TEST_F(ButtonSoundTest, WithSoundsOffClicksAreSilent) {
  Build(false);
  buttons[0]->onClick.Invoke();
  EXPECT_EQ(Clicks(), 0u);
}

}  // namespace
