// The message-dialog and toast operations of DialogsContainer.
#include "app/dialogs/DialogsContainer.hpp"
#include "app/dialogs/ThreeButtonDialog.hpp"
#include "app/dialogs/Toast.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

// First step of the message dialogs: makes the object without a parent, as the controller attaches
// it when it is shown. A missing template and one without the component both end in a log entry
// and null, which the callers pass on.
ThreeButtonDialog* DialogsContainer::MakeMessageDialog() {
  engine::GameObject* object = scene().Instantiate(_commonDialogPrefab);
  auto* dialog = object ? object->GetComponent<ThreeButtonDialog>() : nullptr;
  if (!dialog) engine::Log::Error("[DialogsContainer] the template \"" + _commonDialogPrefab + "\" makes no message dialog");
  return dialog;
}

// Last step of the two-button dialogs. The caller has already checked for null and set the texts.
ThreeButtonDialog* DialogsContainer::AsTwoButtons(ThreeButtonDialog* dialog, ActionHandler positive,
                                                  ActionHandler negative) {
  // The buttons are set up before ShowDialog, so the dialog is complete when its shown handlers
  // run.
  dialog->SetNeutralEnabled(false).AddPositiveHandler(std::move(positive)).AddNegativeHandler(std::move(negative));
  ShowDialog(dialog->gameObject());
  return dialog;
}

// Counterpart for one button: the handler goes to the neutral button, and the other two are
// disabled before the dialog is shown.
ThreeButtonDialog* DialogsContainer::AsOneButton(ThreeButtonDialog* dialog, ActionHandler handler) {
  dialog->SetPositiveEnabled(false).SetNegativeEnabled(false).AddNeutralHandler(std::move(handler));
  ShowDialog(dialog->gameObject());
  return dialog;
}

// The pattern the other overloads share: make the dialog, stop on null, set title and message,
// then hand over to AsTwoButtons. The result is already on show when the caller gets it, so
// handlers added afterwards miss the shown event.
ThreeButtonDialog* DialogsContainer::ShowTwoButtonsDialog(const std::string& titleKey, const std::string& messageKey,
                                                          ActionHandler positiveHandler, ActionHandler negativeHandler) {
  ThreeButtonDialog* dialog = MakeMessageDialog();
  if (!dialog) return nullptr;
  dialog->SetTitle(titleKey).SetMessage(messageKey);
  return AsTwoButtons(dialog, std::move(positiveHandler), std::move(negativeHandler));
}

// As above, with arguments for the title and the message; each list is moved because it is not
// needed again.
ThreeButtonDialog* DialogsContainer::ShowTwoButtonsDialog(const std::string& titleKey,
                                                          std::vector<FormatArgument> titleArgs,
                                                          const std::string& messageKey,
                                                          std::vector<FormatArgument> messageArgs,
                                                          ActionHandler positiveHandler, ActionHandler negativeHandler) {
  ThreeButtonDialog* dialog = MakeMessageDialog();
  if (!dialog) return nullptr;
  dialog->SetTitle(titleKey, std::move(titleArgs)).SetMessage(messageKey, std::move(messageArgs));
  return AsTwoButtons(dialog, std::move(positiveHandler), std::move(negativeHandler));
}

// Title from one key, message from a list of keys with a delimiter. The keys come by reference and
// are passed on without a move, so the caller's list stays intact.
ThreeButtonDialog* DialogsContainer::ShowTwoButtonsDialog(const std::string& titleKey, const std::string& delimiter,
                                                          const std::vector<std::string>& messageKeys,
                                                          ActionHandler positiveHandler, ActionHandler negativeHandler,
                                                          DialogHandler hiddenHandler) {
  ThreeButtonDialog* dialog = MakeMessageDialog();
  if (!dialog) return nullptr;
  dialog->SetTitle(titleKey).SetMessage(delimiter, messageKeys);
  // A separate statement because AddHiddenHandler returns a plain Dialog, which lacks the message
  // dialog's own setters. The controller adds its hidden handler later, in ShowDialog, so this one
  // runs first and the stack still holds the dialog at that moment.
  dialog->AddHiddenHandler(std::move(hiddenHandler));
  return AsTwoButtons(dialog, std::move(positiveHandler), std::move(negativeHandler));
}

// The same for ready-made text items, which are taken by value and moved into the dialog.
ThreeButtonDialog* DialogsContainer::ShowTwoButtonsDialog(const std::string& titleKey, const std::string& delimiter,
                                                          std::vector<TextItem> messageData,
                                                          ActionHandler positiveHandler, ActionHandler negativeHandler,
                                                          DialogHandler hiddenHandler) {
  ThreeButtonDialog* dialog = MakeMessageDialog();
  if (!dialog) return nullptr;
  dialog->SetTitle(titleKey).SetMessage(delimiter, std::move(messageData));
  dialog->AddHiddenHandler(std::move(hiddenHandler));
  return AsTwoButtons(dialog, std::move(positiveHandler), std::move(negativeHandler));
}

// Builds on the overload without the flag, which returns null if the template fails.
ThreeButtonDialog* DialogsContainer::ShowTwoButtonsDialog(const std::string& titleKey, const std::string& messageKey,
                                                          bool /*withHideArea*/, ActionHandler positiveHandler,
                                                          ActionHandler negativeHandler) {
  ThreeButtonDialog* dialog = ShowTwoButtonsDialog(titleKey, messageKey, std::move(positiveHandler),
                                                   std::move(negativeHandler));
  // Runs after the dialog has been shown, since the call above already puts it on the stack.
  if (dialog) dialog->RemoveHideArea();
  return dialog;
}

// The one-button overloads set their texts in the same ways and finish in AsOneButton.
ThreeButtonDialog* DialogsContainer::ShowOneButtonDialog(const std::string& titleKey, const std::string& messageKey,
                                                         ActionHandler handler) {
  ThreeButtonDialog* dialog = MakeMessageDialog();
  if (!dialog) return nullptr;
  dialog->SetTitle(titleKey).SetMessage(messageKey);
  return AsOneButton(dialog, std::move(handler));
}

ThreeButtonDialog* DialogsContainer::ShowOneButtonDialog(const std::string& titleKey,
                                                         std::vector<FormatArgument> titleArgs,
                                                         const std::string& messageKey,
                                                         std::vector<FormatArgument> messageArgs,
                                                         ActionHandler handler) {
  ThreeButtonDialog* dialog = MakeMessageDialog();
  if (!dialog) return nullptr;
  dialog->SetTitle(titleKey, std::move(titleArgs)).SetMessage(messageKey, std::move(messageArgs));
  return AsOneButton(dialog, std::move(handler));
}

ThreeButtonDialog* DialogsContainer::ShowOneButtonDialog(const std::string& titleKey, const std::string& delimiter,
                                                         const std::vector<std::string>& messageKeys,
                                                         ActionHandler handler) {
  ThreeButtonDialog* dialog = MakeMessageDialog();
  if (!dialog) return nullptr;
  dialog->SetTitle(titleKey).SetMessage(delimiter, messageKeys);
  return AsOneButton(dialog, std::move(handler));
}

// Takes a single text item rather than a list.
ThreeButtonDialog* DialogsContainer::ShowOneButtonDialog(const std::string& titleKey, const std::string& delimiter,
                                                         TextItem messageData, ActionHandler handler) {
  ThreeButtonDialog* dialog = MakeMessageDialog();
  if (!dialog) return nullptr;
  // Wrapped in a list of one to use the same setter as the two-button version.
  dialog->SetTitle(titleKey).SetMessage(delimiter, std::vector<TextItem>{std::move(messageData)});
  return AsOneButton(dialog, std::move(handler));
}

// Hides the previous toast before making the next, so even a failed template leaves the old one
// hidden.
Toast* DialogsContainer::MakeToast() {
  // The reference gives null once the old toast is gone, so one that has already finished is
  // skipped.
  if (Toast* old = _currentToast.get()) old->Hide();
  engine::GameObject* object = scene().Instantiate(_toastPrefab);
  auto* toast = object ? object->GetComponent<Toast>() : nullptr;
  if (!toast) {
    engine::Log::Error("[DialogsContainer] the template \"" + _toastPrefab + "\" makes no toast");
    return nullptr;
  }
  // Stored only on success, and before the toast is shown, so the next call can find it.
  _currentToast = engine::Ref<Toast>(toast);
  return toast;
}

// Goes straight to the toast and not through the controller, so the dialog count and the back key
// are unaffected.
Toast* DialogsContainer::ShowToast(const std::string& textKey) {
  Toast* toast = MakeToast();
  if (!toast) return nullptr;
  toast->Show(_parentRectTransform.get(), textKey);
  // Set after Show, which receives the parent, so the toast ends at scale one whatever happened
  // while it was attached.
  toast->transform()->SetLocalScale(engine::Vector3::One());
  return toast;
}

// The same steps, with a second string handed to the toast along with the key.
Toast* DialogsContainer::ShowToast(const std::string& textKey, const std::string& objects) {
  Toast* toast = MakeToast();
  if (!toast) return nullptr;
  toast->Show(_parentRectTransform.get(), textKey, objects);
  toast->transform()->SetLocalScale(engine::Vector3::One());
  return toast;
}

}  // namespace app
