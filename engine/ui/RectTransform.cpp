/*
 * Keeps a UI rectangle's anchors and its plain local position in step. Sizes are computed on
 * demand up the parent chain, while positions are stored, so they go stale when a parent resizes
 * until Place or Refresh runs. Place first adopts any outside move into the anchored position,
 * then writes the new local position and remembers it, which is how the next outside move is
 * recognised.
 */
#include "engine/ui/RectTransform.hpp"

#include <vector>

#include "engine/scene/GameObject.hpp"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  return parent ? dynamic_cast<RectTransform*>(parent->transform()) : nullptr;
}

// Adds the difference between the current local x, y and the last placed one to the anchored
// position. Placed at 10 and tweened to 15, the rect gains 5. Before the first placement there is
// nothing to compare with, so the local position is not taken in.
void RectTransform::Adopt() const {
  if (!everPlaced_) return;
  const Vector3& local = localPosition();
  if (local.x != placed_.x || local.y != placed_.y) {
    anchoredPosition_ += Vector2(local.x - placed_.x, local.y - placed_.y);
    placed_ = {local.x, local.y};
  }
}

// The point in the parent's space that anchoredPosition is measured from: the pivot's share of the
// way between the anchors. In a 200 wide parent with a central pivot, both anchors at x 1 give
// -100 + 200 * 1 = 100. Without a parent rect it is the origin.
Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return {};
  const Rect p = parent->rect();
  const Vector2 anchorAtPivot{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return RectMin(p) + RectSize(p).Scaled(anchorAtPivot);
}

void RectTransform::Place() const {
  Adopt();
  const Vector2 local = AnchorReference() + anchoredPosition_;
  auto* self = const_cast<RectTransform*>(this);
  self->SetLocalPosition({local.x, local.y, localPosition().z});
  placed_ = local;
  everPlaced_ = true;
}

void RectTransform::Refresh() const {
  std::vector<const RectTransform*> chain;
  for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Place();
}

Vector2 RectTransform::anchoredPosition() const {
  Adopt();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Adopt();
  anchorMin_ = v;
  Place();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Adopt();
  anchorMax_ = v;
  Place();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Adopt();
  anchorMin_ = min;
  anchorMax_ = max;
  Place();
}
void RectTransform::SetPivot(Vector2 v) {
  Adopt();
  pivot_ = v;
  Place();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Must come before the assignment: otherwise Place would add a pending outside move on top of
  // the new value.
  Adopt();
  anchoredPosition_ = v;
  Place();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  Place();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent ? parent->size() : Vector2{};
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // The inverse of size(): for 200 wide in a 300 wide parent with anchors 0.25 to 0.75, the
    // delta is 200 - 150 = 50.
    delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {};
  Adopt();
  anchoredPosition_ = {};
  Place();
}

Vector2 RectTransform::size() const {
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent ? parent->size() : Vector2{};
  return parentSize.Scaled(anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // The corners go through the stored transforms, so stale positions up the chain must be renewed
  // first.
  Refresh();
  const Rect r = rect();
  return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
          TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

Vector2 RectTransform::WorldToLocal(const Vector3& world) const {
  Refresh();
  const Vector3 local = InverseTransformPoint(world);
  return {local.x, local.y};
}

}  // namespace engine
