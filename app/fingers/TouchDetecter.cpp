/*
 * Passes presses and lifts on the touch area to the finger dialog, which a press looks up in the
 * scene while the reference is empty.
 */
#include "app/fingers/TouchDetecter.hpp"

#include "app/fingers/FingerDialog.hpp"
#include "engine/scene/Scene.hpp"

namespace app {

void TouchDetecter::OnPointerDown(engine::PointerEventData&) {
  if (!_dialog) _dialog = engine::Ref<FingerDialog>(scene().FindObjectOfType<FingerDialog>());
  if (FingerDialog* dialog = _dialog.get()) dialog->AddFinger();
}

void TouchDetecter::OnPointerUp(engine::PointerEventData&) {
  if (FingerDialog* dialog = _dialog.get()) dialog->RemoveFinger();
}

}  // namespace app
