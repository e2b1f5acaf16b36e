/*
 * Listens for the message that a result was shown and passes its text to the speech subsystem. The
 * listener lives from OnEnable to OnDisable, so a disabled component stays silent.
 */
#include "app/services/ResultSpeaker.hpp"

#include <algorithm>
#include <cctype>

#include "app/core/ComfortSettings.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/core/ShownResult.hpp"
#include "engine/core/Engine.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/speech/Speech.hpp"

namespace app {

// The region is just the language code in capitals, so "en" gives "en-EN". The lambdas take
// unsigned char because tolower and toupper are undefined for negative char values.
std::string ResultSpeaker::SpeechLocale(const std::string& languageCode) {
  std::string lower = languageCode;
  std::string upper = languageCode;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return lower + "-" + upper;
}

void ResultSpeaker::OnEnable() { library::Messenger::AddListener(Messages::RESULT_SHOWN, this, &ResultSpeaker::OnResultShown); }

void ResultSpeaker::OnDisable() {
  library::Messenger::RemoveListener(Messages::RESULT_SHOWN, this, &ResultSpeaker::OnResultShown);
}

void ResultSpeaker::OnResultShown(library::Bundle& bundle) {
  const ShownResult result = ShownResult::FromBundle(bundle);
  // Checked for each result, so switching the setting takes effect from the next one.
  if (result.speaksItself || result.speech.empty() || !ComfortSettings::SpeakResults()) return;
  // The language may have changed since the voice was last set up.
  auto& speech = engine().Subsystem<engine::Speech>();
  // The locale must be set before StartSpeak, or the text would be read with the previous
  // language's voice.
  speech.Setting(SpeechLocale(engine().Subsystem<engine::Localization>().CurrentLanguageCode()), 1, 1);
  speech.StartSpeak(result.speech);
}

}  // namespace app
