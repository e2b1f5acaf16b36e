/*
 * Scrolls content within a viewport by drag, wheel, inertia and spring. Bounds of both are
 * compared in the viewport's local space, and CalculateOffset turns a gap at an end into the
 * correction that closes it. Drag and wheel handlers move the content at once; Step then glides or
 * springs it when no drag is on, or measures its speed during one. Step ends by comparing with the
 * previous step's state, which both raises onValueChanged and supplies the base for the next
 * speed.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a pull past an end shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  // The result keeps the sign of the pull and stays below viewSize in magnitude. A pull of 100 in
  // a view of 100 shows as (1 - 1 / 1.55) * 100, about 35.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game-maths one).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // The step passed the target, so it stops there with no speed instead of swinging back. dt must
  // be above 0, which Step ensures.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = (output - target) / dt;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const Rect r = viewport()->rect();
  return {RectMin(r), RectMax(r)};
}

// Takes the box around all four world corners, so rotated or scaled content is measured as it
// appears in the viewport.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content_.get();
  RectTransform* view = viewport();
  if (!c) return {};
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{-lo.x, -lo.y};
  for (const Vector3& corner : c->GetWorldCorners()) {
    const Vector2 p = view->WorldToLocal(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the window behaves as if it filled it, around its pivot.
  const Bounds view_ = ViewBounds();
  const Vector2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // A view 400 high with content 300 high leaves 100. With pivot y at 1 all of it goes below, so
    // short content counts as in place when its top meets the view's top.
    const float excess = At(view_.size(), axis) - (At(hi, axis) - At(lo, axis));
    if (excess > 0) {
      At(lo, axis) -= excess * At(pivot, axis);
      At(hi, axis) += excess * (1 - At(pivot, axis));
    }
  }
  return {lo, hi};
}

// Returns what must be added after moving by delta so that no gap shows at an end. If the
// content's top would lie at 150 and the view's top is 200, y is 50. Padding in ContentBounds
// makes the content at least as large as the view, so one correction per axis is enough.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted || !content_.get()) return offset;
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  const Vector2 lo = content.min + delta, hi = content.max + delta;
  if (horizontal) {
    if (lo.x > view.min.x) {
      offset.x = view.min.x - lo.x;
    } else if (hi.x < view.max.x) {
      offset.x = view.max.x - hi.x;
    }
  }
  if (vertical) {
    if (hi.y < view.max.y) {
      offset.y = view.max.y - hi.y;
    } else if (lo.y > view.min.y) {
      offset.y = view.min.y - lo.y;
    }
  }
  return offset;
}

bool ScrollRect::LocalCursor(Vector2 screen, Vector2& local) const {
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (!canvas) return false;
  local = viewport()->WorldToLocal(canvas->ScreenToWorld(screen));
  return true;
}

// An axis that is switched off keeps its present value, so callers may pass a full position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content_.get()) return;
  if (!LocalCursor(data.position, pointerStart_)) return;
  contentStart_ = content_->anchoredPosition();
  // Catching gliding content stops it.
  velocity_ = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !isActiveAndEnabled() || !content_.get()) return;
  Vector2 cursor;
  if (!LocalCursor(data.position, cursor)) return;
  // Measured from where the drag began, not from the last event, so corrections at an end do not
  // build up and the content follows the finger again on the way back.
  Vector2 position = contentStart_ + (cursor - pointerStart_);
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Bounds view = ViewBounds();
    // The offset has put the content exactly at its end; this lets part of the pull show again.
    // With an offset of -100 in a view of 100, the content stands about 35 past the end.
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(view.size(), axis));
  }
  SetContentAnchoredPosition(position);
}

// The velocity stays, and the next Step glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content_.get()) return;
  // Wheel up brings the top into view: content moves down.
  Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  // With one axis in use, the stronger wheel direction drives it, so a sideways wheel still
  // scrolls a vertical list.
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may pass its end here; the spring in Step brings it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  velocity_ = {};
}

void ScrollRect::Update() { Step(engine().clock().unscaledDeltaTime()); }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::Step(float dt) {
  RectTransform* c = content_.get();
  // A zero step would divide by zero in the speed measurement below.
  if (!c || dt <= 0) return;
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(velocity_, axis);
        // The target is the position that closes the gap. The spring starts from the glide's
        // speed, so content flung past an end slows and turns smoothly.
        At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
        At(velocity_, axis) = speed;
      } else if (inertia) {
        // The power makes the slowing independent of frame rate: at a rate of 0.135, a speed of
        // 1000 is about 367 after half a second and 135 after one, however many steps that took.
        At(velocity_, axis) *= std::pow(decelerationRate, dt);
        // Decay alone would not reach zero, so slow movement is cut off.
        if (std::abs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
        At(position, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia) {
    const Vector2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
    // Blends over several frames so that one uneven frame does not decide the throw. At dt 0.02
    // the new speed weighs 0.2; from 0.1 seconds on it replaces the old one.
    velocity_ = Vector2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
  }
  // Must follow the speed measurement, since it overwrites previousPosition_.
  ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
  RectTransform* c = content_.get();
  if (!c) return;
  const Bounds content = ContentBounds(), view = ViewBounds();
  const Rect contentRect = RectFromMinMax(content.min, content.max), viewRect = RectFromMinMax(view.min, view.max);
  const Vector2 position = c->anchoredPosition();
  if (!havePrevious_ || position != previousPosition_ || contentRect != previousContent_ || viewRect != previousView_) {
    const bool first = !havePrevious_;
    havePrevious_ = true;
    previousPosition_ = position;
    previousContent_ = contentRect;
    previousView_ = viewRect;
    // The first pass only records a baseline. State is stored before the call, so a move made by a
    // listener is noticed in the next Step.
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

Vector2 ScrollRect::normalizedPosition() const {
  if (!content_.get()) return {};
  const Bounds content = ContentBounds(), view = ViewBounds();
  Vector2 n;
  for (int axis = 0; axis < 2; ++axis) {
    const float range = At(content.size(), axis) - At(view.size(), axis);
    // Nothing to scroll, so the division is avoided and the axis reads as one end or the other.
    if (range <= 0) {
      At(n, axis) = At(view.min, axis) > At(content.min, axis) + 0.001f ? 1.0f : 0.0f;
    } else {
      // With content 1000 and view 400 the range is 600; content starting 150 below the view reads
      // 0.25. Elastic overshoot can give values outside 0 to 1.
      At(n, axis) = (At(view.min, axis) - At(content.min, axis)) / range;
    }
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetHorizontalNormalizedPosition(position.x);
  SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPositionAlong(&Vector2::y, y); }

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPositionAlong(&Vector2::x, x); }

// Moves the content even along an axis closed to dragging, since it bypasses
// SetContentAnchoredPosition. Values are clamped to 0 to 1, content that fits is left alone, and
// listeners hear of the move in the next Step.
void ScrollRect::SetNormalizedPositionAlong(float Vector2::*axis, float value) {
  RectTransform* c = content_.get();
  if (!c) return;
  const Bounds content = ContentBounds(), view = ViewBounds();
  const float range = content.size().*axis - view.size().*axis;
  if (range <= 0) return;
  const float wantedMin = view.min.*axis - std::clamp(value, 0.0f, 1.0f) * range;
  Vector2 p = c->anchoredPosition();
  p.*axis += wantedMin - content.min.*axis;
  c->SetAnchoredPosition(p);
  velocity_.*axis = 0;
}

}  // namespace engine
