/*
 * Turns a toggle going on into a stored mode, recoloured captions and broadcasts. Awake groups the
 * toggles and binds their handlers, so that when Start switches on the stored choice, the change
 * runs through the same path as a tap. Both directions of a toggle reach ToggleChanged, but only
 * one that is on stores its mode.
 */
#include "app/ball/ToggleController.hpp"

#include "app/ball/BallManagerDialog.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/core/StaticMethods.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Microphone.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace app {

// The entries stand in the order of the Mode values because ToggleChanged uses the mode as an
// index: kVoice is 2, so the voice entry must be at position 2.
std::array<ToggleController::Choice, 3> ToggleController::Choices() const {
  return {Choice{kTouch, clickToggle, clickText}, Choice{kShake, acceleToggle, acceleText},
          Choice{kVoice, voiceToggle, voiceText}};
}

void ToggleController::Awake() {
  engine::ToggleGroup* group = gameObject()->GetComponent<engine::ToggleGroup>();
  if (!group) group = gameObject()->AddComponent<engine::ToggleGroup>();
  for (const Choice& choice : Choices())
    if (engine::Toggle* toggle = choice.toggle.get()) toggle->SetGroup(group);
  const auto bind = [this](const engine::Ref<engine::Toggle>& toggle, void (ToggleController::*handler)()) {
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Connect(this, handler);
  };
  bind(acceleToggle, &ToggleController::AccelerationToggleChanged);
  bind(voiceToggle, &ToggleController::VoiceToggleChanged);
  bind(clickToggle, &ToggleController::ClickToggleChanged);
}

void ToggleController::Start() { CheckToggle(); }

void ToggleController::CheckToggle() {
  // Going on runs that toggle's handler as a tap would; the group switches
  // the others off. A mode of no toggle leaves everything as it is.
  const std::int32_t stored = engine().preferences().GetInt(BallManagerDialog::LAST_TOGGLE_KEY, kTouch);
  for (const Choice& choice : Choices()) {
    if (choice.mode != stored) continue;
    if (engine::Toggle* toggle = choice.toggle.get()) toggle->SetIsOn(true);
    // Coloured here as well, because a toggle that is already on may raise no change and so not
    // run its handler.
    if (engine::Text* text = choice.text.get()) text->SetColor(selectedColor);
  }
}

void ToggleController::ToggleChanged(Mode mode) {
  const Choice chosen = Choices()[static_cast<std::size_t>(mode)];
  if (const engine::Toggle* toggle = chosen.toggle.get(); toggle && toggle->isOn()) {
    if (mode == kVoice) engine::Log::Debug("change");
    // Stored before either broadcast, so a listener that reads the preference sees the new mode.
    engine().preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, mode);
    library::Messenger::Broadcast(Messages::TRIGGER_MODE_CHANGED);
    // The chosen toggle cannot be tapped off, only replaced by another choice.
    for (const Choice& choice : Choices()) {
      if (engine::Text* text = choice.text.get()) text->SetColor(choice.mode == mode ? selectedColor : standartColor);
      if (engine::Toggle* other = choice.toggle.get()) other->SetInteractable(choice.mode != mode);
    }
    if (mode == kVoice) GrantMicrophoneOnce();
  }
  // Sent for a toggle going off too, so one change of choice can send it twice; listeners must
  // bear the repeat.
  library::Messenger::Broadcast(Messages::CONTROL_TOGGLES_CHANGED);
}

void ToggleController::GrantMicrophoneOnce() {
  engine::Preferences& prefs = engine().preferences();
  const bool hasMicrophone = !engine().Subsystem<engine::AudioSystem>().microphone().Devices().empty();
  // Without a microphone the flag stays unset, so a later voice choice can still grant it once a
  // device is there.
  if (!hasMicrophone || prefs.GetInt(BallManagerDialog::PERMISSION_KEY, 0) != 0) return;
  // Set before the wait, so a second voice choice within the 0.2 seconds starts no second
  // broadcast.
  prefs.SetInt(BallManagerDialog::PERMISSION_KEY, 1);
  StartRoutine(StaticMethods::DelayedFunction(
      kPermissionDelay, [] { library::Messenger::Broadcast(Messages::PERMISSION_CHANGES); }));
}

}  // namespace app
