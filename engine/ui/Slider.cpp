/*
 * Turns presses and drags into a value within a range and shows it by moving anchors. A pointer
 * position becomes a fraction along the track, the fraction becomes a value, and Set stores it,
 * updates the visuals and tells listeners. A change of range or rounding sends the current value
 * down the same path.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

float Slider::Clean(float v) const {
  // std::clamp needs its low bound first, so the bounds are ordered here and a range given
  // backwards, such as 10 to 0, still works.
  v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float cleaned = Clean(v);
  // Comparing the cleaned value means that with whole numbers a move from 3.1 to 3.4 stays at 3
  // and fires nothing.
  if (cleaned == value_) return;
  value_ = cleaned;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
  minValue_ = min;
  maxValue_ = max;
  Set(value_, true);
  // Set returns early when the value is unchanged, yet its fraction may have moved: 5 is 0.5 of 0
  // to 10 but 0.25 of 0 to 20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue_ + (maxValue_ - minValue_) * n); }

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  // For RightToLeft at n = 0.25 the fill spans 0.75 to 1 in x, and both handle anchors sit at
  // 0.75.
  if (RectTransform* fill = fill_.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    if (reversed) {
      (axis == 0 ? lo.x : lo.y) = 1 - n;
    } else {
      (axis == 0 ? hi.x : hi.y) = n;
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    const float at = reversed ? 1 - n : n;
    (axis == 0 ? lo.x : lo.y) = at;
    (axis == 0 ? hi.x : hi.y) = at;
    handle->SetAnchors(lo, hi);
  }
}

RectTransform* Slider::ClickRect() const {
  // The parent serves as the track because the handle and fill move with the value and would shift
  // the scale during a drag.
  if (RectTransform* h = handle_.get(); h && h->parentRect()) return h->parentRect();
  if (RectTransform* f = fill_.get(); f && f->parentRect()) return f->parentRect();
  return dynamic_cast<RectTransform*>(transform());
}

void Slider::UpdateDrag(Vector2 screen) {
  RectTransform* area = ClickRect();
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (!area || !canvas) return;
  const Vector2 local = area->WorldToLocal(canvas->ScreenToWorld(screen));
  const Rect r = area->rect();
  const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  const float extent = axis == 0 ? r.width : r.height;
  if (extent <= 0) return;
  // With r.x = -100, width 200 and local.x = 50, n is 0.75, or 0.25 once reversed.
  float n = std::clamp(axis == 0 ? (local.x - r.x) / r.width : (local.y - r.y) / r.height, 0.0f, 1.0f);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  UpdateDrag(data.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data) {
  if (!IsInteractable()) return;
  UpdateDrag(data.position);
}

}  // namespace engine
