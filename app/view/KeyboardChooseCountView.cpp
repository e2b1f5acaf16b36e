/*
 * Edits the count from an on-screen digit keyboard and keeps a caret behind the number. The
 * keyboard calls back through Callback: digits and deletes go to SetCount, and visibility starts
 * or stops the Blink routine. Each UpdateView on an active object also starts PlaceCaret, which
 * moves the caret to the end of the text.
 */
#include "app/view/KeyboardChooseCountView.hpp"

#include <algorithm>

#include "app/localisation/LocalizedText.hpp"
#include "app/view/ViewUtils.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app {

void KeyboardChooseCountView::Awake() {
  if (auto* caret = _caretObject.get()) _caretInitPosition = caret->transform()->localPosition();
  OnVisibilityChanged(false);
}

void KeyboardChooseCountView::Start() {
  ChooseCountView::Start();
  if (auto* button = _keyboardButton.get()) {
    button->onClick.Connect(this, [](KeyboardChooseCountView& view) {
      if (Keyboard* keyboard = view._keyboard.get()) keyboard->Show();
    });
  }
  if (Keyboard* keyboard = _keyboard.get()) {
    // Set before Hide, so that the resulting OnVisibilityChanged(false) reaches this view.
    keyboard->Callback = this;
    keyboard->Hide(0);
  }
}

void KeyboardChooseCountView::OnDestroy() {
  // Another view may have taken over the keyboard, so only this view's own pointer is cleared.
  if (Keyboard* keyboard = _keyboard.get(); keyboard && keyboard->Callback == this) keyboard->Callback = nullptr;
}

void KeyboardChooseCountView::SetKeyboard(Keyboard* keyboard) {
  _keyboard = engine::Ref<Keyboard>(keyboard);
  if (keyboard) keyboard->Callback = this;
  // A keyboard that is already open sends no event, so its present state is applied here.
  OnVisibilityChanged(keyboard && keyboard->Visible());
}

// Appends a decimal digit: 12 and then 3 gives 123.
void KeyboardChooseCountView::OnNumberInput(int number) { SetCount(Count() * 10 + number); }
// Whole division drops the last digit: 123 becomes 12, and 7 becomes 0.
void KeyboardChooseCountView::OnDeleteNumber() { SetCount(Count() / 10); }

void KeyboardChooseCountView::ShowCaret(bool shown) {
  if (auto* caret = _caretObject.get()) caret->SetActive(shown);
}

// Never ends by itself; OnVisibilityChanged has to stop it.
engine::Routine KeyboardChooseCountView::Blink() {
  while (true) {
    ShowCaret(true);
    co_await engine::Seconds(0.3f);
    ShowCaret(false);
    co_await engine::Seconds(0.2f);
  }
}

void KeyboardChooseCountView::OnVisibilityChanged(bool visible) {
  if (visible) {
    // A repeated show must not start a second blinker, since only one handle is kept.
    if (!_blinking && gameObject()->activeInHierarchy()) {
      _blinking = true;
      _caretUpdateCoroutine = StartRoutine(Blink());
    }
    return;
  }
  // Stopped before the caret is hidden, or the loop would show it again.
  if (_blinking) StopRoutine(_caretUpdateCoroutine);
  _blinking = false;
  ShowCaret(false);
}

void KeyboardChooseCountView::UpdateView() {
  ChooseCountView::UpdateView();
  if (gameObject()->activeInHierarchy()) StartRoutine(PlaceCaret());
}

engine::Routine KeyboardChooseCountView::PlaceCaret() {
  co_await engine::EndOfFrame();
  // Fetched after the wait, because the objects may have died during it.
  auto* countText = _countText.get();
  auto* caret = _caretObject.get();
  if (!countText || !caret) co_return;
  auto* field = countText->gameObject()->GetComponent<engine::Text>();
  auto* rect = dynamic_cast<engine::RectTransform*>(countText->transform());
  if (!field || !rect) co_return;
  const float width = std::min(ViewUtils::GetOneLineTextWidth(*field), rect->rect().width);
  // Half the width is the right end of text centred on the origin: 80 wide at scale 1 gives x =
  // 40.
  caret->transform()->SetLocalPosition({width * 0.5f * rect->localScale().x, _caretInitPosition.y, 0});
}

}  // namespace app
