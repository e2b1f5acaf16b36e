/*
 * Holds a count and moves it by button steps or by direct setting. Setup and SetCount both store
 * the count, redraw through UpdateView and only then call Changed, so a handler finds Count() and
 * the texts up to date.
 */
#include "app/view/ChooseCountView.hpp"

#include "app/localisation/LocalizedText.hpp"
#include "app/view/MathA.hpp"
#include "engine/base/Log.hpp"
#include "engine/ui/Button.hpp"

namespace app {

// Gives the largest power of ten not above the count, from 1 up to 100000000: 250 steps by 100 to
// 350.
std::int64_t ChooseCountView::StepUp(std::int64_t count) {
  std::int64_t step = 1;
  for (std::int64_t bound = 10; bound <= 100000000 && count >= bound; bound *= 10) step = bound;
  return step;
}

std::int64_t ChooseCountView::StepDown(std::int64_t count) {
  std::int64_t step = 1;
  // The strict comparison makes an exact power use the smaller step: 1000 goes down by 100 to 900,
  // where a step of 1000 would drop it to 0.
  for (std::int64_t bound = 10; bound <= 100000000 && count > bound; bound *= 10) step = bound;
  return step;
}

void ChooseCountView::Start() {
  if (auto* less = _lessButton.get()) less->onClick.Connect(this, &ChooseCountView::Less);
  if (auto* more = _moreButton.get()) more->onClick.Connect(this, &ChooseCountView::More);
}

void ChooseCountView::Setup(float rate, std::int64_t minCount, std::int64_t maxCount,
                            ResultValueCalculator calcResultValue) {
  _rate = rate;
  if (auto* rateText = _rateText.get()) rateText->SetText(_rateTextKey, {static_cast<double>(rate)});
  _minCount = minCount;
  _maxCount = maxCount;
  _calcResultValue = std::move(calcResultValue);
  _count = maxCount;
  UpdateView();
  Changed();
}

void ChooseCountView::SetCount(std::int64_t count) {
  // A step past the end lands on the bound: with a maximum of 100, "more" from 95 asks for 105 and
  // gets 100.
  _count = MathA::Clamp(count, _minCount, _maxCount);
  UpdateView();
  Changed();
}

void ChooseCountView::Changed() {
  if (OnCountChanged) OnCountChanged(_count, _rate);
}

// A nonzero ChangeStep replaces the growing steps in both directions.
void ChooseCountView::More() { SetCount(_count + (ChangeStep != 0 ? ChangeStep : StepUp(_count))); }
void ChooseCountView::Less() { SetCount(_count - (ChangeStep != 0 ? ChangeStep : StepDown(_count))); }

void ChooseCountView::SetCountTextKey(std::string key) {
  _countTextKey = std::move(key);
  UpdateView();
}
void ChooseCountView::SetRateTextKey(std::string key) {
  _rateTextKey = std::move(key);
  UpdateView();
}
void ChooseCountView::SetResultTextKey(std::string key) {
  _resultTextKey = std::move(key);
  UpdateView();
}

void ChooseCountView::UpdateView() {
  if (auto* countText = _countText.get()) {
    if (_countTextKey.empty()) {
      countText->SetExactText(std::to_string(_count));
    } else {
      countText->SetText(_countTextKey, {_count});
    }
  }
  const std::int64_t product = MathA::Ceil(_rate * static_cast<float>(_count));
  // The last True means that no calculator is set; the number after it is the plain product, even
  // when a calculator supplies the shown result.
  engine::Log::Debug("[CCV] UpdateView : " + std::to_string(_count) + "; " + (_resultValueText.get() ? "True" : "False") +
                     "; " + (_calcResultValue ? "False" : "True") + "; " + std::to_string(product) + "; ");
  if (auto* resultText = _resultValueText.get()) {
    const std::int64_t result = _calcResultValue ? _calcResultValue(_count, _rate) : product;
    resultText->SetText(_resultTextKey, {result});
  }
}

}  // namespace app
