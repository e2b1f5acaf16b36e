#include "app/random_number/RandomNumberManager.hpp"

#include <algorithm>
#include <optional>

#include "app/audio/AudioMixerController.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/core/AnalyticsUtils.hpp"
#include "app/core/ComfortSettings.hpp"
#include "app/core/Context.hpp"
#include "app/core/ShownResult.hpp"
#include "app/core/StaticMethods.hpp"
#include "app/core/Vibration.hpp"
#include "app/random_number/BoundRules.hpp"
#include "app/random_number/InclusiveDraw.hpp"
#include "app/view/CounterText.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/device/Random.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/i18n/NumberWords.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"

namespace app {

void RandomNumberManager::PressSound::Stop() const {
  engine::AudioSource* playing = source.get();
  if (playing && playing->isPlaying() && playing->clip() == clip) playing->Stop();
}

void RandomNumberManager::Start() {
  Dialog::Start();
  if (engine::Button* button = _generateButton.get()) button->onClick.Connect(this, &RandomNumberManager::GenerateNumber);
  if (CounterText* counter = generateNumberText.get()) counter->SetTargetValue(0, false);
}

void RandomNumberManager::OnEnable() {
  if (engine::InputField* field = minNumberText.get())
    _minListener = field->onValueChanged.Connect(this, &RandomNumberManager::ValidateMinValue);
  if (engine::InputField* field = maxNumberText.get())
    _maxListener = field->onValueChanged.Connect(this, &RandomNumberManager::ValidateMaxValue);
}

void RandomNumberManager::OnDisable() {
  if (engine::InputField* field = minNumberText.get()) field->onValueChanged.RemoveListener(_minListener);
  if (engine::InputField* field = maxNumberText.get()) field->onValueChanged.RemoveListener(_maxListener);
  _minListener = _maxListener = 0;
  // The delayed stops die with the dialog's routines; their sounds must not
  // ratchet on over the next tool.
  for (const auto& sound : _pressSounds) sound->Stop();
  _pressSounds.clear();
}

void RandomNumberManager::Update() {
  const engine::InputField* lower = minNumberText.get();
  const engine::InputField* upper = maxNumberText.get();
  if ((lower && lower->text().empty()) || (upper && upper->text().empty())) ShowError(kEmptyBoundKey);
}

void RandomNumberManager::ValidateMinValue(const std::string& arg) { Validate(minNumberText.get(), arg); }

void RandomNumberManager::ValidateMaxValue(const std::string& arg) { Validate(maxNumberText.get(), arg); }

void RandomNumberManager::Validate(engine::InputField* field, const std::string& arg) {
  // The replacement is within the limit, so the change it causes comes back
  // here and passes.
  if (const std::optional<std::string> replacement = BoundRules::Replacement(arg); field && replacement)
    field->SetText(*replacement);
}

bool RandomNumberManager::InitNumbers() {
  const engine::InputField* lower = minNumberText.get();
  const engine::InputField* upper = maxNumberText.get();
  if (!lower || !upper) return false;
  if (lower->text().empty() || upper->text().empty()) {
    ShowError(kEmptyBoundKey);
    return false;
  }
  const std::optional<int> low = BoundRules::Parse(lower->text());
  const std::optional<int> high = BoundRules::Parse(upper->text());
  if (!low || !high) {
    // Half typed ("-"): not an error to show, the user is still typing.
    engine::Log::Debug("[RandomNumberManager] no draw: a bound is not a number yet (\"" + lower->text() + "\", \"" +
                       upper->text() + "\")");
    return false;
  }
  if (*low < *high) {
    _minNumber = *low;
    _maxNumber = *high;
    return true;
  }
  ShowError(kMisorderedKey);
  return false;
}

void RandomNumberManager::GenerateNumber() {
  if (!InitNumbers()) return;
  ClearError();
  PlayPressSound();
  AnalyticsUtils::AppendRandomNumberTries();
  _lastResult = InclusiveDraw::Draw(engine().random(), _minNumber, _maxNumber);
  if (CounterText* counter = generateNumberText.get()) {
    counter->SetCompleteHandler({});
    counter->SetTargetValue(_minNumber, false);
    counter->SetCompleteHandler(PublishWhenShown(_lastResult, _minNumber, _maxNumber));
    counter->SetTargetValue(_lastResult, !ComfortSettings::ReduceMotion());
  }
  Vibration::Vibrate(kVibrationMs);
}

// The count may be stopped short by a message on the display, which ends it
// too; only a count that reached the number has shown it.
std::function<void()> RandomNumberManager::PublishWhenShown(int value, int min, int max) {
  engine::Ref<RandomNumberManager> self(this);
  return [self, value, min, max] {
    RandomNumberManager* live = self.get();
    CounterText* counter = live ? live->generateNumberText.get() : nullptr;
    if (!counter || counter->displayedValue() != value) return;
    if (const engine::Localize* term = live->DisplayTerm(); term && !term->term().empty()) return;
    ShownResult result;
    result.tool = ShownResult::kNumber;
    result.text = std::to_string(value);
    result.value = value;
    result.min = min;
    result.max = max;
    // Written out in words only for a voice to read: making a language's
    // rules takes milliseconds the first time, which a silent draw need not spend.
    result.speech = ComfortSettings::SpeakResults()
                        ? engine::NumberWords::Spell(
                              value, live->engine().Subsystem<engine::Localization>().CurrentLanguageCode())
                        : result.text;
    result.Publish();
  };
}

void RandomNumberManager::PlayPressSound() {
  app::SoundPlayer* player = Context::SoundPlayer();
  engine::AudioSource* source =
      player ? player->PlaySound(kPressSound, AudioMixerController::MasterMixerGroup::SFX, kPressVolume) : nullptr;
  if (!source) return;  // sounds are off: the draw goes on without
  source->SetTime(kPressSoundFrom);
  auto sound = std::make_shared<PressSound>(PressSound{engine::Ref<engine::AudioSource>(source), source->clip()});
  _pressSounds.push_back(sound);
  engine::Ref<RandomNumberManager> self(this);
  StartRoutine(StaticMethods::DelayedFunction(kPressSoundFor, [self, sound] {
    sound->Stop();
    if (RandomNumberManager* live = self.get()) std::erase(live->_pressSounds, sound);
  }));
}

engine::Localize* RandomNumberManager::DisplayTerm() const {
  CounterText* counter = generateNumberText.get();
  return counter ? counter->gameObject()->GetComponent<engine::Localize>() : nullptr;
}

void RandomNumberManager::ShowError(const char* key) {
  // A count still running would paint its next number over the message.
  bool stopped = false;
  if (CounterText* counter = generateNumberText.get(); counter && counter->displayedValue() != counter->targetValue()) {
    counter->SetTargetValue(counter->displayedValue(), false);
    stopped = true;
  }
  engine::Localize* term = DisplayTerm();
  if (!term) return;
  if (term->term() != key) {
    term->SetTerm(key);
  } else if (stopped) {
    term->OnLocalize();
  }
}

void RandomNumberManager::ClearError() {
  // Without its key the binding keeps whatever the counter shows, also when
  // the language changes later.
  if (engine::Localize* term = DisplayTerm(); term && !term->term().empty()) term->SetTerm({});
}

}  // namespace app
