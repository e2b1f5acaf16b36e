#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {

class RectTransform;

// A window (the viewport) onto larger content that a finger drags; let go,
// the content glides on and slows down (inertia), and pulled past an end it
// springs back (elastic). The wheel scrolls too. onValueChanged reports the
// normalised position: x 0 at the left end, y 1 at the top end.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  UiEvent<Vector2> onValueChanged;

  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;         // seconds to spring back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 60;     // canvas units per wheel step

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The visible window; the scroll rect's own rect when not set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  // Moves by inertia or spring and reports position changes (each frame).
  void Step(float deltaSeconds);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // One axis of the content to a position 0..1 of its scroll range.
  void SetNormalizedPositionAlong(float Vector2::*axis, float value);
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  bool LocalCursor(Vector2 screen, Vector2& local) const;
  void SetContentAnchoredPosition(Vector2 position);
  void ReportIfMoved();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 pointerStart_{};
  Vector2 contentStart_{};
  Vector2 previousPosition_{};
  Rect previousContent_{}, previousView_{};
  bool havePrevious_ = false;
};

}  // namespace engine
