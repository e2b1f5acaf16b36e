/*
 * Shows a message under a given parent and destroys its own game object after kLifetime seconds.
 * Both Show overloads set the text and then share Present, which places and activates the toast
 * and starts the timer. Since Hide destroys the object, each showing needs a new toast.
 */
#include "app/dialogs/Toast.hpp"

#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void Toast::Show(engine::RectTransform* parentTransform, const std::string& textKey) {
  if (auto* binding = gameObject()->GetComponentInChildren<engine::Localize>(true)) binding->SetTerm(textKey);
  Present(parentTransform);
}

void Toast::Show(engine::RectTransform* parentTransform, const std::string& textKey, const std::string& objects) {
  if (auto* binding = _messageText.get()) {
    binding->SetParameterValue("VALUE", objects, false);
    binding->SetTerm(textKey);
  }
  Present(parentTransform);
}

void Toast::Present(engine::RectTransform* parentTransform) {
  if (parentTransform) gameObject()->SetParent(parentTransform->gameObject(), true);
  // Set after the parent, because local scale and position are relative to it.
  transform()->SetLocalScale(engine::Vector3::One());
  transform()->SetLocalPosition(engine::Vector3::Zero());
  gameObject()->SetActive(true);
  StartRoutine(HideLater());
}

engine::Routine Toast::HideLater() {
  co_await engine::Seconds(kLifetime);
  Hide();
}

void Toast::Hide() {
  gameObject()->SetActive(false);
  scene().Destroy(gameObject());
}

}  // namespace app
