/*
 * Shows the ball's stored preferences in its controls and writes each change straight back, with a
 * broadcast when the sensitivity changes. Start binds and fills the controls, while the listener
 * for mode changes lives from OnEnable to OnDisable. A new answer goes into the shared live set
 * and then into the file.
 */
#include "app/ball/BallSettingsDialog.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ball/BallAnswerSetup.hpp"
#include "app/ball/BallManagerDialog.hpp"
#include "app/ball/BallUtils.hpp"
#include "app/ball/LiveAnswerSet.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {

BallAnswerSetup& BallSettingsDialog::SetupAnswers() const { return engine().Subsystem<LiveAnswerSet>().answers; }

void BallSettingsDialog::Start() {
  Dialog::Start();
  if (engine::Button* all = _lookAllAnswers.get()) all->onClick.Connect(this, &BallSettingsDialog::ShowAllAnswersMenu);
  if (engine::Button* add = _addAnswer.get()) add->onClick.Connect(this, &BallSettingsDialog::AddAnswer);

  engine::Preferences& prefs = engine().preferences();
  if (engine::Toggle* voice = _useVoiceSlider.get()) {
    // Bound only after the stored value is shown, so showing it stores nothing.
    voice->SetIsOn(prefs.GetFloat(KEY_USE_VOICE, 2) > 1);
    voice->onValueChanged.Connect(this, &BallSettingsDialog::ChangeVoice);
  }
  if (engine::Slider* slider = _sensitivitySlider.get()) {
    // Bound first: when showing the stored value moves the slider, the
    // handler stores it back and tells the ball.
    slider->onValueChanged.Connect(this, &BallSettingsDialog::ChangeSensitivity);
    // The slider runs opposite to the stored value: a stored 0.2 shows as |0.2 - 1| = 0.8, and
    // ChangeSensitivity turns 0.8 back into 0.2.
    slider->SetValue(std::fabs(StoredSensitivity() - 1));
  }
}

float BallSettingsDialog::StoredSensitivity() {
  engine::Preferences& prefs = engine().preferences();
  const float stored = prefs.GetFloat(BallManagerDialog::MICRO_SENS_KEY, 0.5f);
  if (stored >= 0 && stored <= 1) return stored;
  // Outside the ball's range (NaN too): the nearest sound value, stored for the ball as well.
  const float fixed = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 0.5f;
  // A stored 1.7 has become 1 and -0.3 has become 0, while NaN and the infinities give the default
  // 0.5.
  engine::Log::Warning("[BallSettingsDialog] the stored microphone sensitivity " + std::to_string(stored) +
                       " is outside 0..1; " + std::to_string(fixed) + " is used");
  // Written before the broadcast, so a listener that reads the preference gets the repaired value.
  prefs.SetFloat(BallManagerDialog::MICRO_SENS_KEY, fixed);
  library::Messenger::Broadcast(Messages::MICRO_SENS_CHANGED);
  return fixed;
}

void BallSettingsDialog::OnEnable() {
  Dialog::OnEnable();
  library::Messenger::AddListener(Messages::CONTROL_TOGGLES_CHANGED, this, &BallSettingsDialog::CheckSensitivity);
}

void BallSettingsDialog::OnDisable() {
  library::Messenger::RemoveListener(Messages::CONTROL_TOGGLES_CHANGED, this, &BallSettingsDialog::CheckSensitivity);
  Dialog::OnDisable();
}

void BallSettingsDialog::Hide() {
  // A call on a dialog already hidden must not reload the scene.
  if (!Visible()) return;
  // The new screen's ball opens the microphone afresh; the context and the answer set survive.
  if (engine().preferences().GetInt(BallManagerDialog::LAST_TOGGLE_KEY, 0) == BallManagerDialog::kVoiceMode)
    scene().LoadScene(scene().currentSceneName());
  Dialog::Hide();
}

void BallSettingsDialog::ShowAllAnswersMenu() {
  if (engine::GameObject* page = _allAnswersMenu.get()) page->SetActive(true);
  if (engine::GameObject* main = _ballsMenu.get()) main->SetActive(false);
}

void BallSettingsDialog::AddAnswer() {
  engine::InputField* field = _answerField.get();
  if (!field) return;
  const std::string text = field->text();
  BallAnswerSetup& answers = SetupAnswers();
  // A negative limit counts as 0; cast straight to size_t it would become a huge number and lift
  // the limit. With the default of 20, the twentieth answer is still taken and the twenty-first is
  // refused, its text left in the field.
  if (answers.GetAnswersContent().size() >= static_cast<std::size_t>(std::max(_maxElements, 0)) || text.empty()) return;
  answers.AddNewAnswer(text);
  field->SetText("");
  BallUtils::SaveChanges(answers);
}

void BallSettingsDialog::ChangeVoice(bool voiceVolume) {
  // Start reads a value above 1 as on, and a key not yet stored reads as 2, so answers are spoken
  // until the user turns that off.
  engine().preferences().SetFloat(KEY_USE_VOICE, voiceVolume ? 2.0f : 0.0f);
}

void BallSettingsDialog::ChangeSensitivity(float value) {
  engine().preferences().SetFloat(BallManagerDialog::MICRO_SENS_KEY, std::fabs(value - 1));
  library::Messenger::Broadcast(Messages::MICRO_SENS_CHANGED);
}

void BallSettingsDialog::CheckSensitivity() {
  // ToggleController stores the mode before the chosen toggle's handler broadcasts, so the
  // preference already holds the new mode here.
  if (engine::GameObject* row = _sensObj.get())
    row->SetActive(engine().preferences().GetInt(BallManagerDialog::LAST_TOGGLE_KEY, 0) ==
                   BallManagerDialog::kVoiceMode);
}

}  // namespace app
