#include "app/ball/ToggleController.hpp"

#include "app/ball/BallManagerDialog.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/core/StaticMethods.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Microphone.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {
namespace {

enum Mode : std::int32_t { kTouch = 0, kShake = 1, kVoice = 2 };

void Paint(const engine::Ref<engine::Text>& text, const engine::Color& color) {
  if (engine::Text* t = text.get()) t->SetColor(color);
}

void SetOn(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (engine::Toggle* t = toggle.get()) t->SetIsOn(on);
}

void SetInteractable(const engine::Ref<engine::Toggle>& toggle, bool interactable) {
  if (engine::Toggle* t = toggle.get()) t->SetInteractable(interactable);
}

bool IsOn(const engine::Ref<engine::Toggle>& toggle) {
  const engine::Toggle* t = toggle.get();
  return t && t->isOn();
}

}  // namespace

void ToggleController::Awake() {
  engine::Ref<ToggleController> self(this);
  const auto bind = [&self](const engine::Ref<engine::Toggle>& toggle, void (ToggleController::*handler)()) {
    if (engine::Toggle* t = toggle.get()) {
      t->onValueChanged.AddListener([self, handler](bool) {
        if (ToggleController* controller = self.get()) (controller->*handler)();
      });
    }
  };
  bind(acceleToggle, &ToggleController::AccelerationToggleChanged);
  bind(voiceToggle, &ToggleController::VoiceToggleChanged);
  bind(clickToggle, &ToggleController::ClickToggleChanged);
}

void ToggleController::Start() { CheckToggle(); }

void ToggleController::CheckToggle() {
  switch (engine().preferences().GetInt(BallManagerDialog::LAST_TOGGLE_KEY, kTouch)) {
    case kVoice:
      SetOn(voiceToggle, true);
      Paint(voiceText, selectedColor);
      SetOn(acceleToggle, false);
      SetOn(clickToggle, false);
      break;
    case kShake:
      SetOn(acceleToggle, true);
      Paint(acceleText, selectedColor);
      SetOn(voiceToggle, false);
      SetOn(clickToggle, false);
      break;
    case kTouch:
      SetOn(clickToggle, true);
      Paint(clickText, selectedColor);
      SetOn(acceleToggle, false);
      SetOn(voiceToggle, false);
      break;
    default:
      break;  // a mode of no toggle: everything stays as it is
  }
}

void ToggleController::AccelerationToggleChanged() {
  if (IsOn(acceleToggle)) {
    engine().preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, kShake);
    if (BallManagerDialog* ball = scene().FindObjectOfType<BallManagerDialog>()) ball->GetLastToggle();
    Paint(acceleText, selectedColor);
    Paint(voiceText, standartColor);
    Paint(clickText, standartColor);
    SetOn(voiceToggle, false);
    SetOn(clickToggle, false);
    SetInteractable(acceleToggle, false);
    SetInteractable(voiceToggle, true);
    SetInteractable(clickToggle, true);
  }
  library::Messenger::Broadcast(Messages::CONTROL_TOGGLES_CHANGED);
}

void ToggleController::ClickToggleChanged() {
  if (IsOn(clickToggle)) {
    engine().preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, kTouch);
    if (BallManagerDialog* ball = scene().FindObjectOfType<BallManagerDialog>()) ball->GetLastToggle();
    Paint(clickText, selectedColor);
    Paint(acceleText, standartColor);
    Paint(voiceText, standartColor);
    SetOn(acceleToggle, false);
    SetOn(voiceToggle, false);
    SetInteractable(clickToggle, false);
    SetInteractable(acceleToggle, true);
    SetInteractable(voiceToggle, true);
  }
  library::Messenger::Broadcast(Messages::CONTROL_TOGGLES_CHANGED);
}

void ToggleController::VoiceToggleChanged() {
  if (IsOn(voiceToggle)) {
    engine::Log::Debug("change");
    engine::Preferences& prefs = engine().preferences();
    prefs.SetInt(BallManagerDialog::LAST_TOGGLE_KEY, kVoice);
    if (BallManagerDialog* ball = scene().FindObjectOfType<BallManagerDialog>()) ball->GetLastToggle();
    Paint(voiceText, selectedColor);
    Paint(acceleText, standartColor);
    Paint(clickText, standartColor);
    SetOn(acceleToggle, false);
    SetOn(clickToggle, false);
    SetInteractable(voiceToggle, false);
    SetInteractable(acceleToggle, true);
    SetInteractable(clickToggle, true);
    const bool hasMicrophone = !engine().Subsystem<engine::AudioSystem>().microphone().Devices().empty();
    if (hasMicrophone && prefs.GetInt(BallManagerDialog::PERMISSION_KEY, 0) == 0) {
      prefs.SetInt(BallManagerDialog::PERMISSION_KEY, 1);
      StartRoutine(
          StaticMethods::DelayedFunction(kPermissionDelay, [] { library::Messenger::Broadcast(Messages::PERMISSION_CHANGES); }));
    }
  }
  library::Messenger::Broadcast(Messages::CONTROL_TOGGLES_CHANGED);
}

}  // namespace app
