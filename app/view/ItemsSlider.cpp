/*
 * Slides items between the button's position and the places they had at Start. _progress runs from
 * 0 (at the button) to 1 (in place); Update steps it towards the side that _expanded names, and
 * PlaceItems blends the positions. A click or SetExpanded only flips the target, unless the change
 * is not animated.
 */
#include "app/view/ItemsSlider.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace app {

// Call this before Start, which records the places by index.
void ItemsSlider::SetItems(std::vector<engine::RectTransform*> items) {
  _items.clear();
  for (auto* item : items) _items.push_back(item);
}

void ItemsSlider::Start() {
  engine::Button* button = _button.get();
  if (!button) return;
  _initPosition = dynamic_cast<engine::RectTransform*>(button->transform())->anchoredPosition();
  _visiblePositions.clear();
  for (const auto& item : _items) {
    engine::RectTransform* rect = item.get();
    // A dead item still gets an entry, so that both lists keep the same indexes.
    _visiblePositions.push_back(rect ? rect->anchoredPosition() : engine::Vector2{});
    if (rect) rect->SetAnchoredPosition(_initPosition);
  }
  _progress = 0;
  _expanded = false;
  button->onClick.Connect(this, [](ItemsSlider& slider) { slider.SetExpanded(!slider._expanded, true); });
}

void ItemsSlider::Update() {
  // Share of the way for this frame: 0.05 s of a 0.2 s slide is 0.25. A duration of zero or less
  // finishes in one step.
  const float step = _animDuration > 0 ? engine().clock().deltaTime() / _animDuration : 1.0f;
  if (_progress > 0 && !_expanded) {
    _progress -= step;
  } else if (_progress < 1 && _expanded) {
    _progress += step;
  } else {
    return;
  }
  // The last step can overshoot; landing on exactly 0 or 1 is what lets the next Update return
  // early.
  _progress = std::clamp(_progress, 0.0f, 1.0f);
  PlaceItems();
}

void ItemsSlider::PlaceItems() {
  for (std::size_t i = 0; i < _items.size() && i < _visiblePositions.size(); ++i)
    if (engine::RectTransform* rect = _items[i].get())
      rect->SetAnchoredPosition(_initPosition + (_visiblePositions[i] - _initPosition) * _progress);
}

void ItemsSlider::SetExpanded(bool expanded, bool animated) {
  if (expanded == _expanded) return;
  _expanded = expanded;
  if (!animated) {
    _progress = expanded ? 1.0f : 0.0f;
    PlaceItems();
  }
  // Fires when the target changes, so an animated slide is still under way.
  OnExpandChanged.Invoke(expanded);
}

}  // namespace app
