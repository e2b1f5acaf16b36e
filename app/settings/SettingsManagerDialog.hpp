#pragma once
#include <string>

#include "app/dialogs/Dialog.hpp"
#include "app/settings/SettingsLinks.hpp"

namespace engine {
class Slider;
}

namespace app {

class AudioMixerController;

// The settings: interface language, sound volume, vibration, the maker's
// pages, the privacy policy and the support mail.
class SettingsManagerDialog : public Dialog {
 public:
  static constexpr const char* KEY_VOLUME = "sfx_volume";
  static constexpr const char* KEY_VIBRO = "key_vibro_change";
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

  std::string GetNextLanguage() const;
  std::string GetPrevLanguage() const;

 protected:
  void Start() override;

 private:
  void SendEmail();
  void ChangeSoundVolume(float volume);
  void ChangeVibration(float vibro);
  void SetNextLang();
  void SetPrevLang();
  void UpdateTextToSpeechCode();
  void OnClick(const engine::Ref<engine::Button>& button, void (SettingsManagerDialog::*action)());
  void OpenOnClick(const engine::Ref<engine::Button>& button, std::string url);

  engine::Ref<AudioMixerController> _audioMixerController;
  SettingsLinks links_;
};

}  // namespace app
