/*
 * Keeps the stack by listening to the dialogs: ShowDialog subscribes to a dialog and shows it, and
 * the dialog's own callbacks then add and remove its entry and send the new count. A dialog that
 * closes itself therefore leaves the stack just as one closed from here does.
 */
#include "app/dialogs/DialogController.hpp"

#include <algorithm>

#include "app/dialogs/Dialog.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

DialogController::DialogController(engine::RectTransform* containerTransform)
    : _containerTransform(containerTransform) {}

DialogController::~DialogController() {
  // Dialogs still shown outlive the stack: they must not call back into it.
  for (const auto& object : _activeDialogs) {
    if (engine::GameObject* live = object.get()) {
      if (auto* dialog = live->GetComponent<Dialog>()) {
        dialog->RemoveShownHandler(DialogHandler::Of(this, &DialogController::OnDialogShown));
        dialog->RemoveHiddenHandler(DialogHandler::Of(this, &DialogController::OnDialogHidden));
      }
    }
  }
}

void DialogController::ShowDialog(engine::GameObject* dialogObject, engine::RectTransform* newParent) {
  auto* dialog = dialogObject ? dialogObject->GetComponent<Dialog>() : nullptr;
  if (!dialog) {
    engine::Log::Error("[DialogController] ShowDialog: the object carries no dialog");
    return;
  }
  // Both are added before Show, which calls the shown handlers itself; added later, the dialog
  // would never enter the stack.
  dialog->AddShownHandler(DialogHandler::Of(this, &DialogController::OnDialogShown));
  dialog->AddHiddenHandler(DialogHandler::Of(this, &DialogController::OnDialogHidden));
  dialog->Show(newParent ? newParent : _containerTransform.get());
  // Reset after Show, because the change of parent there can alter the local values.
  dialogObject->transform()->SetLocalScale(engine::Vector3::One());
  dialogObject->transform()->SetLocalPosition(engine::Vector3::Zero());
}

void DialogController::CloseTopDialog() {
  while (!_activeDialogs.empty() && !_activeDialogs.back().get()) _activeDialogs.pop_back();
  if (_activeDialogs.empty()) {
    engine::Log::Error("[DialogController] CloseTopDialog: no dialog is shown");
    return;
  }
  // The entry is not popped here: Hide leads back to OnDialogHidden, which removes it.
  if (auto* dialog = _activeDialogs.back().get()->GetComponent<Dialog>()) dialog->Hide();
}

void DialogController::OnDialogShown(engine::GameObject* dialog) {
  _activeDialogs.emplace_back(dialog);
  OnCountChanged.Emit(static_cast<std::int32_t>(_activeDialogs.size()));
}

void DialogController::OnDialogHidden(engine::GameObject* dialog) {
  // Searches the whole stack, since a dialog below the top may close first.
  auto it = std::find_if(_activeDialogs.begin(), _activeDialogs.end(),
                         [&](const engine::Ref<engine::GameObject>& shown) { return shown.get() == dialog; });
  if (it != _activeDialogs.end()) _activeDialogs.erase(it);
  OnCountChanged.Emit(static_cast<std::int32_t>(_activeDialogs.size()));
}

}  // namespace app
