/*
 * Passes digit and delete clicks to Callback and slides the keyboard between its position at Awake
 * and _hiddenPosition. Show and Hide flip _visible, start the move and then tell Callback; a call
 * that would not change _visible does nothing, so Callback hears of real changes only.
 */
#include "app/view/Keyboard.hpp"

#include <cmath>

#include "app/view/GameMovingObject.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"

namespace app {

void Keyboard::Awake() {
  // Wherever the object stands now becomes the shown position, so it must not be parked before
  // Awake.
  _visiblePosition = transform()->position();
  _movingObject = engine::Ref<GameMovingObject>(gameObject()->GetComponent<GameMovingObject>());
  _visible = true;
}

void Keyboard::Start() {
  for (int i = 0; i < 10; ++i) {
    if (auto* button = _numberButtons[static_cast<std::size_t>(i)].get())
      button->onClick.Connect(this, [i](Keyboard& keyboard) { keyboard.InputNumber(i); });
  }
  if (auto* del = _delButton.get()) del->onClick.Connect(this, &Keyboard::DeleteNumber);
  if (auto* hide = _hideButton.get()) hide->onClick.Connect(this, [](Keyboard& keyboard) { keyboard.Hide(); });
}

void Keyboard::InputNumber(int number) {
  if (Callback) Callback->OnNumberInput(number);
}

void Keyboard::DeleteNumber() {
  if (Callback) Callback->OnDeleteNumber();
}

void Keyboard::MoveTo(engine::Vector2 to, float duration) {
  const engine::Vector3 from = transform()->position();
  if (GameMovingObject* mover = _movingObject.get()) {
    mover->SetDuration(duration);
    mover->Move(from, {to.x, to.y, 0}, {});
  } else {
    // Without a mover the keyboard jumps and the duration is ignored.
    transform()->SetPosition({to.x, to.y, 0});
  }
}

void Keyboard::Show() {
  if (_visible) return;
  _visible = true;
  // Time is the distance still to go along x over the speed: 20 units at 40 a second take 0.5 s.
  // An interrupted slide therefore returns in less time.
  MoveTo({_visiblePosition.x, _visiblePosition.y}, std::fabs(transform()->position().x - _visiblePosition.x) / kSlideSpeed);
  if (Callback) Callback->OnVisibilityChanged(true);
}

void Keyboard::Hide() { Hide(std::fabs(transform()->position().x - _hiddenPosition.x) / kSlideSpeed); }

void Keyboard::Hide(float duration) {
  if (!_visible) return;
  // Set before the callback, so that a listener asking Visible() gets the new state.
  _visible = false;
  MoveTo(_hiddenPosition, duration);
  if (Callback) Callback->OnVisibilityChanged(false);
}

}  // namespace app
