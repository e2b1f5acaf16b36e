/*
 * Declares a dialog whose setup calls return the dialog itself, so they can be chained before
 * Show. Subclasses follow the count by overriding OnCountChanged.
 */
#pragma once
#include <functional>

#include "app/dialogs/Dialog.hpp"
#include "app/view/ChooseCountView.hpp"

namespace app {

// A count chooser in a dialog with accept and cancel; accepts at most once.
class ChooseCountDialog : public Dialog {
 public:
  using ApplyHandler = std::function<void(float rate, std::int64_t count)>;

  engine::Ref<engine::Button> _acceptButton;
  engine::Ref<engine::Button> _cancelButton;

  ChooseCountView* CountView() { return View(); }
  ChooseCountDialog& Setup(float rate, std::int64_t minCount, std::int64_t maxCount,
                           ChooseCountView::ResultValueCalculator calcResultValue = {});
  ChooseCountDialog& SetApplyHandler(ApplyHandler onApply);
  void Show(engine::RectTransform* parentTransform) override;
  void Hide() override;

 protected:
  void Awake() override;
  void Start() override;
  // Also runs during Setup, because the view reports its starting count.
  virtual void OnCountChanged(std::int64_t /*count*/, float /*rate*/) {}

 private:
  void Accept();
  ChooseCountView* View();

  // True from Show until the first Accept or Hide.
  bool _active = false;
  ApplyHandler _onApply;
  // Stays empty if the object has no view; View() then looks again on its next call.
  engine::Ref<ChooseCountView> _countView;
};

}  // namespace app
