/*
 * Connects a click handler to the buttons under an object and keeps each connection by button id,
 * so that exactly that one can be removed later. Start covers the component's own object, and
 * ListenChildren can be called again for buttons added afterwards.
 */
#include "app/audio/ButtonSound.hpp"

#include <vector>

#include "app/audio/AudioMixerController.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/core/Context.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace app {

void ButtonSound::Start() { ListenChildren(gameObject()); }

void ButtonSound::ListenChildren(engine::GameObject* obj) {
  if (!obj) return;
  std::vector<engine::Button*> buttons;
  obj->GetComponentsInChildren(buttons);
  for (engine::Button* button : buttons) {
    if (listening_.count(button->instanceId())) continue;  // one click sound per button
    const auto id = button->onClick.Connect(this, &ButtonSound::PlaySound);
    listening_[button->instanceId()] = {button, id};
  }
}

void ButtonSound::RemoveListener(engine::GameObject* obj) {
  if (!obj) return;
  std::vector<engine::Button*> buttons;
  // Inactive buttons are included here, since a button may have been hidden after it was
  // connected.
  obj->GetComponentsInChildren(buttons, true);
  for (engine::Button* button : buttons) {
    auto it = listening_.find(button->instanceId());
    if (it == listening_.end()) continue;
    button->onClick.RemoveListener(it->second.second);
    listening_.erase(it);
  }
}

void ButtonSound::OnDestroy() {
  // A button destroyed earlier leaves an empty Ref, with nothing left to disconnect.
  for (auto& [key, entry] : listening_)
    if (engine::Button* button = entry.first.get()) button->onClick.RemoveListener(entry.second);
  listening_.clear();
}

void ButtonSound::PlaySound() {
  if (app::SoundPlayer* player = Context::SoundPlayer())
    player->PlaySound(_buttonSound, AudioMixerController::MasterMixerGroup::SFX, 0.3f);
}

}  // namespace app
