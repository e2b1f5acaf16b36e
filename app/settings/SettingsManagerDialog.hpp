/*
 * Declares the dialog's controls as public references to be assigned from outside, and keeps the
 * handlers private. Start must run after the references are set, because it reads them once to
 * bind the handlers; a control assigned later stays unbound.
 */
#pragma once
#include <string>

#include "app/dialogs/Dialog.hpp"
#include "app/settings/SettingsLinks.hpp"

namespace engine {
class Slider;
class Toggle;
}

namespace app {

class AudioMixerController;

// The settings: interface language, sound volume, vibration, the maker's
// pages, the privacy policy, the support mail, and whether results are
// spoken and motion kept short.
class SettingsManagerDialog : public Dialog {
 public:
  // The preference keys under which players' values are stored; renaming one would lose the saved
  // setting.
  static constexpr const char* KEY_VOLUME = "sfx_volume";
  static constexpr const char* KEY_VIBRO = "key_vibro_change";
  // Volumes below this are replaced by kSilentDb, so no value between -80 and -38 is applied or
  // stored; -38 itself is kept.
  static constexpr float kSilenceBelowDb = -38;
  static constexpr float kSilentDb = -80;

  engine::Ref<engine::Button> _prevLangBtn;
  engine::Ref<engine::Button> _nextLangBtn;
  engine::Ref<engine::Slider> _soundSlider;
  engine::Ref<engine::Slider> _vibroSlider;
  engine::Ref<engine::Button> _vkButton;
  engine::Ref<engine::Button> _instaButton;
  engine::Ref<engine::Button> _youtubeButton;
  engine::Ref<engine::Button> _facebookButton;
  engine::Ref<engine::Button> _gdpr;
  engine::Ref<engine::Button> _contactUsButton;
  // Results spoken aloud; motion kept short.
  engine::Ref<engine::Toggle> _speakResultsToggle;
  engine::Ref<engine::Toggle> _reduceMotionToggle;

  std::string GetNextLanguage() const;
  std::string GetPrevLanguage() const;

 protected:
  void Start() override;

 private:
  void SendEmail();
  void ChangeSoundVolume(float volume);
  void ChangeVibration(float vibro);
  void ChangeSpeakResults(bool on);
  void ChangeReduceMotion(bool on);
  void SetNextLang();
  void SetPrevLang();
  void UpdateTextToSpeechCode();
  void OnClick(const engine::Ref<engine::Button>& button, void (SettingsManagerDialog::*action)());
  void OpenOnClick(const engine::Ref<engine::Button>& button, std::string url);

  // Looked up in the scene by Start, and may be empty.
  engine::Ref<AudioMixerController> _audioMixerController;
  // Loaded by Start and kept because SendEmail needs the support address later.
  SettingsLinks links_;
};

}  // namespace app
