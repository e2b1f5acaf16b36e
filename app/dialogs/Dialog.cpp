/*
 * Takes a dialog through one showing: Start connects its buttons to Hide, Show activates the
 * object and tells the shown handlers, and Hide deactivates it, tells the hidden handlers and
 * destroys it. The visible flag turns a repeated Show or Hide into a no-op, so handlers hear each
 * change once.
 */
#include "app/dialogs/Dialog.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void Dialog::BindHide(engine::Button* button) {
  if (button) button->onClick.Connect(this, &Dialog::Hide);
}

void Dialog::Start() {
  BindHide(_closeButton.get());
  BindHide(_hideDialogButtonArea.get());
  // A button on the dialog's own object closes it as well.
  BindHide(gameObject()->GetComponent<engine::Button>());
}

void Dialog::Show(engine::RectTransform* parentTransform) {
  if (_visible) return;
  gameObject()->SetActive(true);
  if (parentTransform) gameObject()->SetParent(parentTransform->gameObject(), true);
  _visible = true;
  // A copy: a handler may add or remove handlers while this runs.
  const auto handlers = OnDialogShown;
  for (const auto& handler : handlers) handler(gameObject());
}

void Dialog::Hide() {
  if (!_visible) return;
  gameObject()->SetActive(false);
  // Cleared before the handlers run, so a handler that calls Hide again returns at once.
  _visible = false;
  const auto handlers = OnDialogHidden;
  for (const auto& handler : handlers) handler(gameObject());
  // Destroyed last, because the handlers are still given the object.
  scene().Destroy(gameObject());
}

Dialog& Dialog::AddShownHandler(DialogHandler handler) {
  OnDialogShown.push_back(std::move(handler));
  return *this;
}
Dialog& Dialog::RemoveShownHandler(const DialogHandler& handler) {
  RemoveLast(OnDialogShown, handler);
  return *this;
}
Dialog& Dialog::AddHiddenHandler(DialogHandler handler) {
  OnDialogHidden.push_back(std::move(handler));
  return *this;
}
Dialog& Dialog::RemoveHiddenHandler(const DialogHandler& handler) {
  RemoveLast(OnDialogHidden, handler);
  return *this;
}

Dialog& Dialog::DisableHideArea() {
  if (auto* area = _hideDialogButtonArea.get()) area->SetInteractable(false);
  return *this;
}

// Does nothing for a dialog without a parent or outside a canvas.
void Dialog::SetOnTopCanvas() {
  engine::GameObject* parent = gameObject()->parent();
  auto* canvas = parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr;
  if (!canvas) return;
  gameObject()->SetParent(canvas->gameObject(), true);
  gameObject()->SetAsLastSibling();
}

}  // namespace app
