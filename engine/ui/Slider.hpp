#pragma once
#include "engine/scene/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {

class RectTransform;

// A value between minValue and maxValue picked by dragging the handle or
// tapping the track; the fill and the handle follow the value.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;
  Direction direction = Direction::LeftToRight;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); notifies only on a change.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Clean(float v) const;
  void UpdateVisuals();
  void UpdateDrag(Vector2 screen);
  RectTransform* ClickRect() const;

  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace engine
