/*
 * Fills the settings controls from the stored preferences, then binds them so that each change is
 * applied and saved at once. Start does the wiring: link buttons open addresses from
 * SettingsLinks, sliders and toggles get their stored values, and the language buttons step
 * through the localisation's list. A language change also resets the voice, so that speech follows
 * the interface. Controls are optional, since each reference is checked before use.
 */
#include "app/settings/SettingsManagerDialog.hpp"

#include <algorithm>
#include <cctype>

#include "app/audio/AudioMixerController.hpp"
#include "app/core/ComfortSettings.hpp"
#include "app/settings/SupportMailLink.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/speech/Speech.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {
namespace {

// Works on its own copy of the code. The unsigned char parameter keeps the case functions defined
// for bytes above 127.
std::string Cased(std::string code, bool upper) {
  std::transform(code.begin(), code.end(), code.begin(), [upper](unsigned char c) {
    return static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
  });
  return code;
}

}  // namespace

// An unset button is skipped, so a layout may leave any of them out.
void SettingsManagerDialog::OnClick(const engine::Ref<engine::Button>& button, void (SettingsManagerDialog::*action)()) {
  engine::Button* b = button.get();
  if (!b) return;
  b->onClick.Connect(this, action);
}

// The lambda holds its own copy of the address, so later changes to links_ do not reach buttons
// that are already bound.
void SettingsManagerDialog::OpenOnClick(const engine::Ref<engine::Button>& button, std::string url) {
  engine::Button* b = button.get();
  if (!b) return;
  b->onClick.Connect(this, [url](SettingsManagerDialog& dialog) { dialog.engine().urlOpener().OpenURL(url); });
}

void SettingsManagerDialog::Start() {
  Dialog::Start();
  _audioMixerController = engine::Ref<AudioMixerController>(scene().FindObjectOfType<AudioMixerController>());
  // Must come before the OpenOnClick calls, which copy the addresses out of links_.
  links_ = SettingsLinks::Load();
  OpenOnClick(_gdpr, links_.POLICY_URL);
  OpenOnClick(_vkButton, links_.VK_URL);
  OpenOnClick(_instaButton, links_.INSTAGRAM_URL);
  OpenOnClick(_youtubeButton, links_.YOUTUBE_URL);
  OpenOnClick(_facebookButton, links_.FACEBOOK_URL);
  OnClick(_contactUsButton, &SettingsManagerDialog::SendEmail);

  engine::Preferences& prefs = engine().preferences();
  if (engine::Slider* sound = _soundSlider.get()) {
    const float stored = prefs.GetFloat(KEY_VOLUME, 0);
    // Uses the same cut as ChangeSoundVolume: a stored -50 shows as -80, while -20 shows as it is.
    // With nothing stored the slider stands at 0.
    sound->SetValueWithoutNotify(stored < kSilenceBelowDb ? kSilentDb : stored);
  }
  // Vibration has two states, 0 and 2, and counts as on when nothing is stored.
  if (engine::Slider* vibro = _vibroSlider.get()) vibro->SetValueWithoutNotify(prefs.GetFloat(KEY_VIBRO, 2) < 1 ? 0 : 2);

  // Bound only now, so that showing the stored values stores nothing.
  if (engine::Slider* sound = _soundSlider.get())
    sound->onValueChanged.Connect(this, &SettingsManagerDialog::ChangeSoundVolume);
  if (engine::Slider* vibro = _vibroSlider.get()) vibro->onValueChanged.Connect(this, &SettingsManagerDialog::ChangeVibration);
  OnClick(_nextLangBtn, &SettingsManagerDialog::SetNextLang);
  OnClick(_prevLangBtn, &SettingsManagerDialog::SetPrevLang);
  if (engine::Toggle* speak = _speakResultsToggle.get()) {
    speak->SetIsOnWithoutNotify(ComfortSettings::SpeakResults());
    speak->onValueChanged.Connect(this, &SettingsManagerDialog::ChangeSpeakResults);
  }
  if (engine::Toggle* calm = _reduceMotionToggle.get()) {
    calm->SetIsOnWithoutNotify(ComfortSettings::ReduceMotion());
    calm->onValueChanged.Connect(this, &SettingsManagerDialog::ChangeReduceMotion);
  }
}

void SettingsManagerDialog::ChangeSpeakResults(bool on) {
  ComfortSettings::SetSpeakResults(on);
  // Cuts off a result that is still being read, rather than waiting for the next one to stay
  // silent.
  if (!on) engine().Subsystem<engine::Speech>().StopSpeak();
}

void SettingsManagerDialog::ChangeReduceMotion(bool on) { ComfortSettings::SetReduceMotion(on); }

// Anything under -38 becomes -80, so -40 is both played and stored as -80. The value is stored
// even if no mixer was found in the scene.
void SettingsManagerDialog::ChangeSoundVolume(float volume) {
  if (volume < kSilenceBelowDb) volume = kSilentDb;
  if (AudioMixerController* mixer = _audioMixerController.get())
    mixer->SetMixerGroupVolume(AudioMixerController::MasterMixerGroup::SFX, volume);
  engine().preferences().SetFloat(KEY_VOLUME, volume);
}

// Snaps the slider to one of its two ends: 0.7 goes to 0 and 1.4 goes to 2. Moving it without
// notifying keeps this handler from being called again by its own correction.
void SettingsManagerDialog::ChangeVibration(float vibro) {
  const float snapped = vibro < 1 ? 0.0f : 2.0f;
  if (engine::Slider* slider = _vibroSlider.get()) slider->SetValueWithoutNotify(snapped);
  engine().preferences().SetFloat(KEY_VIBRO, snapped);
}

// Wraps at the end: with three languages and the last one current, next is 3, which equals the
// size and becomes 0. A current language missing from the list also leads to the first. The list
// must not be empty.
std::string SettingsManagerDialog::GetNextLanguage() const {
  const auto& localization = engine().Subsystem<engine::Localization>();
  const auto names = localization.GetAllLanguages();
  const auto it = std::find(names.begin(), names.end(), localization.CurrentLanguage());
  const std::size_t next = it == names.end() ? 0 : static_cast<std::size_t>(it - names.begin()) + 1;
  return names[next == names.size() ? 0 : next];
}

std::string SettingsManagerDialog::GetPrevLanguage() const {
  const auto& localization = engine().Subsystem<engine::Localization>();
  const auto names = localization.GetAllLanguages();
  const auto it = std::find(names.begin(), names.end(), localization.CurrentLanguage());
  // A language missing from the list counts as the first, as "next" does.
  const std::size_t i = it == names.end() ? 0 : static_cast<std::size_t>(it - names.begin());
  // Steps back from the first language to the last one, so this too needs a list that is not
  // empty.
  return i == 0 ? names.back() : names[i - 1];
}

// The language is set first because UpdateTextToSpeechCode reads the current code back from the
// localisation.
void SettingsManagerDialog::SetNextLang() {
  engine().Subsystem<engine::Localization>().SetCurrentLanguage(GetNextLanguage());
  UpdateTextToSpeechCode();
}

void SettingsManagerDialog::SetPrevLang() {
  engine().Subsystem<engine::Localization>().SetCurrentLanguage(GetPrevLanguage());
  UpdateTextToSpeechCode();
}

// Joins the code in both cases, "ru" giving "ru-RU", the same form that ResultSpeaker sets before
// it speaks.
void SettingsManagerDialog::UpdateTextToSpeechCode() {
  const std::string code = engine().Subsystem<engine::Localization>().CurrentLanguageCode();
  engine().Subsystem<engine::Speech>().Setting(Cased(code, false) + "-" + Cased(code, true), 1, 1);
}

void SettingsManagerDialog::SendEmail() {
  const engine::DeviceInfo& device = engine().device();
  // The values in braces fill SupportMailLink::Device by position, so they must keep the order of
  // its fields.
  const std::string link = SupportMailLink::Build(
      links_.SUPPORT_MAIL, {device.model, device.osDescription, device.appVersion,
                            device.platform == engine::PlatformKind::Android});
  engine::Log::Debug(link);
  engine().urlOpener().OpenURL(link);
}

}  // namespace app
