/*
 * Ties a count view on the same object to accept and cancel buttons. View() finds the view and
 * hooks its change callback, Setup passes the range on to it, and Accept hands the chosen rate and
 * count to the apply handler. Show arms the dialog, and Accept or Hide disarms it.
 */
#include "app/view/ChooseCountDialog.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace app {

void ChooseCountDialog::Awake() { View(); }

// Looked up at the first need: a dialog is often set up while its template
// copy is still inactive and has not come to life.
ChooseCountView* ChooseCountDialog::View() {
  if (ChooseCountView* known = _countView.get()) return known;
  _countView = engine::Ref<ChooseCountView>(gameObject()->GetComponent<ChooseCountView>());
  if (ChooseCountView* view = _countView.get()) {
    engine::Ref<ChooseCountDialog> self(this);
    // The callback holds a Ref and checks it on each call, so a view that outlives the dialog does
    // not call into a dead object.
    view->OnCountChanged = [self](std::int64_t count, float rate) {
      if (ChooseCountDialog* dialog = self.get()) dialog->OnCountChanged(count, rate);
    };
  }
  return _countView.get();
}

void ChooseCountDialog::Start() {
  Dialog::Start();
  if (auto* accept = _acceptButton.get()) accept->onClick.Connect(this, &ChooseCountDialog::Accept);
  if (auto* cancel = _cancelButton.get()) cancel->onClick.Connect(this, &ChooseCountDialog::Hide);
}

ChooseCountDialog& ChooseCountDialog::Setup(float rate, std::int64_t minCount, std::int64_t maxCount,
                                            ChooseCountView::ResultValueCalculator calcResultValue) {
  if (ChooseCountView* view = View()) view->Setup(rate, minCount, maxCount, std::move(calcResultValue));
  return *this;
}

ChooseCountDialog& ChooseCountDialog::SetApplyHandler(ApplyHandler onApply) {
  _onApply = std::move(onApply);
  return *this;
}

void ChooseCountDialog::Accept() {
  // Disarmed before the handler runs, so a second click, or a handler that leads back here, cannot
  // apply twice.
  if (!_active) return;
  _active = false;
  ChooseCountView* view = View();
  if (_onApply && view) _onApply(view->Rate(), view->Count());
  Hide();
}

void ChooseCountDialog::Show(engine::RectTransform* parentTransform) {
  Dialog::Show(parentTransform);
  _active = true;
}

void ChooseCountDialog::Hide() {
  _active = false;
  Dialog::Hide();
}

}  // namespace app
