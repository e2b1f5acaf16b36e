/*
 * Declares the one component through which a screen shows dialogs, toasts and the progress
 * overlay. Message dialogs are instantiated from a named template, given their texts and buttons,
 * and then put on the controller's stack, while toasts and the overlay are tracked by references
 * of their own. The controller is created in Awake, so showing a dialog has an effect only after
 * that.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/IdentifiedHandler.hpp"
#include "app/localisation/TextItem.hpp"

#include "app/dialogs/DialogController.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace app {

class ThreeButtonDialog;
class Toast;

// Owns the dialog stack of the main screen and its progress overlay; the
// app's container adds one show operation per tool.
class DialogsContainer : public engine::Component {
 public:
  static constexpr const char* kParentTag = "UiParentRect";

  // May be filled in beforehand; otherwise Awake looks for the object tagged kParentTag. It can
  // stay null, and dialogs then keep the parent they have.
  engine::Ref<engine::RectTransform> _parentRectTransform;
  // Names of the templates to instantiate. Each must carry the matching component, or the show
  // call logs an error and returns null.
  std::string _commonDialogPrefab = "ThreeButtonDialog";
  std::string _progressLayoutPrefab = "ProgressLayout";
  std::string _toastPrefab = "Toast";

  // False before Awake as well as with an empty stack.
  bool HasActiveDialog() const;
  bool OnBackKey();
  // A null parent means the container's own parent rect.
  void ShowDialog(engine::GameObject* dialog, engine::RectTransform* newParent = nullptr);
  // Keep the returned connection: it is what RemoveCountChangeListener needs.
  engine::Signal<std::int32_t>::Connection AddCountChangeListener(DialogController::CountChangeHandler handler);
  void RemoveCountChangeListener(engine::Signal<std::int32_t>::Connection listener);

  // Message dialogs, made from the template and shown on the stack.
  ThreeButtonDialog* ShowTwoButtonsDialog(const std::string& titleKey, const std::string& messageKey,
                                          ActionHandler positiveHandler, ActionHandler negativeHandler);
  // The argument lists are taken by value and moved on into the dialog's texts.
  ThreeButtonDialog* ShowTwoButtonsDialog(const std::string& titleKey, std::vector<FormatArgument> titleArgs,
                                          const std::string& messageKey, std::vector<FormatArgument> messageArgs,
                                          ActionHandler positiveHandler, ActionHandler negativeHandler);
  // The message is made from several keys and the delimiter. The hidden handler is added before
  // the dialog is shown.
  ThreeButtonDialog* ShowTwoButtonsDialog(const std::string& titleKey, const std::string& delimiter,
                                          const std::vector<std::string>& messageKeys, ActionHandler positiveHandler,
                                          ActionHandler negativeHandler, DialogHandler hiddenHandler);
  ThreeButtonDialog* ShowTwoButtonsDialog(const std::string& titleKey, const std::string& delimiter,
                                          std::vector<TextItem> messageData, ActionHandler positiveHandler,
                                          ActionHandler negativeHandler, DialogHandler hiddenHandler);
  // The flag is not read: the hide area is always switched off.
  ThreeButtonDialog* ShowTwoButtonsDialog(const std::string& titleKey, const std::string& messageKey,
                                          bool withHideArea, ActionHandler positiveHandler,
                                          ActionHandler negativeHandler);
  // The single button is the neutral one; positive and negative are switched off.
  ThreeButtonDialog* ShowOneButtonDialog(const std::string& titleKey, const std::string& messageKey,
                                         ActionHandler handler);
  ThreeButtonDialog* ShowOneButtonDialog(const std::string& titleKey, std::vector<FormatArgument> titleArgs,
                                         const std::string& messageKey, std::vector<FormatArgument> messageArgs,
                                         ActionHandler handler);
  ThreeButtonDialog* ShowOneButtonDialog(const std::string& titleKey, const std::string& delimiter,
                                         const std::vector<std::string>& messageKeys, ActionHandler handler);
  ThreeButtonDialog* ShowOneButtonDialog(const std::string& titleKey, const std::string& delimiter,
                                         TextItem messageData, ActionHandler handler);

  // A new toast replaces the one still showing.
  Toast* ShowToast(const std::string& textKey);
  Toast* ShowToast(const std::string& textKey, const std::string& objects);

  // Needs a canvas in the scene; without one it logs a warning and shows nothing.
  void ShowProgress();
  void HideProgress();
  bool progressShown() const { return _progressLayout.get() != nullptr; }

  // Owned by this component, and null until Awake has run.
  DialogController* controller() const { return _dialogController.get(); }

 protected:
  void Awake() override;

 private:
  ThreeButtonDialog* MakeMessageDialog();
  // Both helpers set up the buttons, show the dialog and return it. They expect a dialog that is
  // not null.
  ThreeButtonDialog* AsTwoButtons(ThreeButtonDialog* dialog, ActionHandler positive, ActionHandler negative);
  ThreeButtonDialog* AsOneButton(ThreeButtonDialog* dialog, ActionHandler handler);
  Toast* MakeToast();

  std::unique_ptr<DialogController> _dialogController;
  // Remembered only so that the next toast can hide it; toasts do not count as active dialogs.
  engine::Ref<Toast> _currentToast;
  engine::Ref<engine::GameObject> _progressLayout;
};

}  // namespace app
