/*
 * Ties the dialog stack to the scene: Awake finds the parent for dialogs and creates the
 * controller, and the other calls pass through to it. Before Awake they do nothing. The progress
 * overlay is kept apart from the stack, so the back key does not close it.
 */
#include "app/dialogs/DialogsContainer.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void DialogsContainer::Awake() {
  // A parent that is already set wins over the tagged object.
  if (!_parentRectTransform.get()) {
    if (engine::GameObject* tagged = scene().FindWithTag(kParentTag)) {
      _parentRectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(tagged->transform()));
    } else {
      engine::Log::Warning("[DialogsContainer] no object is tagged \"UiParentRect\"; dialogs keep their own parents");
    }
  }
  _dialogController = std::make_unique<DialogController>(_parentRectTransform.get());
}

bool DialogsContainer::HasActiveDialog() const { return _dialogController && _dialogController->HasActiveDialog(); }

// True means that the key was used to close a dialog; false leaves it to the caller.
bool DialogsContainer::OnBackKey() {
  if (!HasActiveDialog()) return false;
  _dialogController->CloseTopDialog();
  return true;
}

void DialogsContainer::ShowDialog(engine::GameObject* dialog, engine::RectTransform* newParent) {
  if (_dialogController) _dialogController->ShowDialog(dialog, newParent);
}

engine::Signal<std::int32_t>::Connection DialogsContainer::AddCountChangeListener(
    DialogController::CountChangeHandler handler) {
  // Without a controller the handler is dropped and 0 is returned.
  return _dialogController ? _dialogController->OnCountChanged.Connect(std::move(handler)) : 0;
}

void DialogsContainer::RemoveCountChangeListener(engine::Signal<std::int32_t>::Connection listener) {
  if (_dialogController) _dialogController->OnCountChanged.Disconnect(listener);
}

void DialogsContainer::ShowProgress() {
  // Repeated calls keep the one overlay.
  if (_progressLayout.get()) return;
  auto* canvas = scene().FindObjectOfType<engine::Canvas>();
  if (!canvas) {
    engine::Log::Warning("[DialogsContainer] ShowProgress: the scene has no canvas");
    return;
  }
  _progressLayout = engine::Ref<engine::GameObject>(scene().Instantiate(_progressLayoutPrefab, canvas->gameObject()));
}

void DialogsContainer::HideProgress() {
  engine::GameObject* overlay = _progressLayout.get();
  if (!overlay) return;
  overlay->SetActive(false);
  scene().Destroy(overlay);
  // Cleared at once, so progressShown is false and a new overlay can be made straight away.
  _progressLayout = {};
}

}  // namespace app
