/*
 * Drives the settings dialog as a player would, moving sliders and pressing the language buttons,
 * and then reads the effects from the preferences, the localization and the speech settings.
 * Preferences that a test wants found on opening are written before the main scene loads.
 */
#include <gtest/gtest.h>

#include "app/menu/BallDialogsContainer.hpp"
#include "app/settings/SettingsManagerDialog.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/speech/Speech.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::SettingsManagerDialog;

class SettingsDialogTest : public test::AppFixture {
 protected:
  // The dialog comes from the container in the loaded scene, so LoadMain must run first. One frame
  // passes before the dialog is handed back.
  SettingsManagerDialog* Open() {
    auto* container = engine.scene().FindObjectOfType<app::BallDialogsContainer>();
    auto* dialog = dynamic_cast<SettingsManagerDialog*>(container->ShowSettingsDialog());
    Frames(1);
    return dialog;
  }
};

TEST_F(SettingsDialogTest, TheSlidersSnapAtTheirBoundariesAndStoreWhatTheyShow) {
  LoadMain();
  SettingsManagerDialog* dialog = Open();
  struct Case {
    float moved, stored;
  };
  // The sound slider's lower end is sticky: -39 drops to -80, while -38 is stored as it is.
  for (const Case& c : {Case{-39, -80}, Case{-38, -38}, Case{-80, -80}, Case{0, 0}}) {
    dialog->_soundSlider->SetValue(c.moved);
    EXPECT_EQ(engine.preferences().GetFloat(SettingsManagerDialog::KEY_VOLUME), c.stored) << c.moved;
  }
  // Vibration knows just two stored values, 0 and 2, split at 1: 0.9 falls to 0 and 1 rises to 2.
  // The cases alternate between the ends, so each one has to change what the previous one stored.
  for (const Case& c : {Case{0.9f, 0}, Case{1, 2}, Case{0.2f, 0}, Case{1.99f, 2}}) {
    dialog->_vibroSlider->SetValue(c.moved);
    EXPECT_EQ(engine.preferences().GetFloat(SettingsManagerDialog::KEY_VIBRO), c.stored) << c.moved;
    EXPECT_EQ(dialog->_vibroSlider->value(), c.stored) << "the slider snaps to an end";
  }
}

TEST_F(SettingsDialogTest, OpeningShowsTheStoredValuesWithoutStoringAnything) {
  engine.preferences().SetFloat(SettingsManagerDialog::KEY_VOLUME, -50);
  LoadMain();
  SettingsManagerDialog* dialog = Open();
  // A stored -50 lies in the range that snaps, so it shows as -80. The preference must still read
  // -50 afterwards: showing a value may not count as the user moving the slider.
  EXPECT_EQ(dialog->_soundSlider->value(), -80);
  EXPECT_EQ(dialog->_vibroSlider->value(), 2) << "no stored vibration: on";
  EXPECT_FALSE(engine.preferences().HasKey(SettingsManagerDialog::KEY_VIBRO));
  EXPECT_EQ(engine.preferences().GetFloat(SettingsManagerDialog::KEY_VOLUME), -50);
}

TEST_F(SettingsDialogTest, LanguageSteppingWrapsBothWaysAndSetsTheSpeechLocale) {
  LoadMain();
  auto& localization = engine.Subsystem<engine::Localization>();
  // The list order defines the stepping: after German comes English again, and before English
  // comes German.
  localization.Load({{"English", "en"}, {"Russian", "ru"}, {"German", "de"}}, {});
  SettingsManagerDialog* dialog = Open();
  localization.SetCurrentLanguage("German");
  EXPECT_EQ(dialog->GetNextLanguage(), "English");
  EXPECT_EQ(dialog->GetPrevLanguage(), "Russian");
  localization.SetCurrentLanguage("English");
  EXPECT_EQ(dialog->GetPrevLanguage(), "German");

  dialog->_nextLangBtn->onClick.Invoke();
  EXPECT_EQ(localization.CurrentLanguage(), "Russian");
  EXPECT_EQ(engine.Subsystem<engine::Speech>().voiceSettings().locale, "ru-RU");
  // Two steps back from Russian pass English and wrap to German.
  dialog->_prevLangBtn->onClick.Invoke();
  dialog->_prevLangBtn->onClick.Invoke();
  EXPECT_EQ(localization.CurrentLanguage(), "German");
  EXPECT_EQ(engine.Subsystem<engine::Speech>().voiceSettings().locale, "de-DE");
}

}  // namespace
