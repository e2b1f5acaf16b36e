/*
 * Lines up an object's active children in a row or column and works out how much space that line
 * needs. SetLayout sizes the children along the layout axis, shares out spare room, then places
 * them one by one from the left or top edge. Sum adds the sizes along that axis but takes the
 * largest across it. Both use Children, so a child skipped in placement is not counted in the size
 * either.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <algorithm>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// 0 for the start of an axis (left, top), 0.5 centre, 1 end (right, bottom).
float AlignmentOn(TextAnchor a, int axis) {
  const int i = static_cast<int>(a);
  // Anchor 5 is column 2 of row 1, giving 1 horizontally and 0.5 vertically; the row relies on
  // integer division.
  return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> children;
  for (GameObject* child : gameObject()->children()) {
    if (!child->activeSelf()) continue;
    auto* rect = dynamic_cast<RectTransform*>(child->transform());
    if (rect && !LayoutUtility::IgnoresLayout(*rect)) children.push_back(rect);
  }
  return children;
}

float LayoutGroup::Sum(int axis, bool preferred) const {
  const auto children = Children();
  const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  float total = 0;
  for (RectTransform* c : children) {
    const float size = preferred ? LayoutUtility::GetPreferredSize(*c, axis) : LayoutUtility::GetMinSize(*c, axis);
    // Children of 40 and 60 with spacing 10 and padding of 5 on each side need 120 along the axis,
    // but 70 across it.
    total = axis == axis_ ? total + size : std::max(total, size);
  }
  if (axis == axis_ && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  return total + pad;
}

float LayoutGroup::PreferredSize(int axis) const { return Sum(axis, true); }
float LayoutGroup::MinSize(int axis) const { return Sum(axis, false); }

void LayoutGroup::SetLayout() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  const auto children = Children();
  const Vector2 size = self->size();
  const float innerAlong = Get(size, axis_) - (axis_ == 0 ? padding.left + padding.right : padding.top + padding.bottom);
  const int cross = 1 - axis_;
  const float innerCross = Get(size, cross) - (cross == 0 ? padding.left + padding.right : padding.top + padding.bottom);
  const bool controlAlong = axis_ == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  const bool expandAlong = axis_ == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

  std::vector<float> along(children.size());
  float used = 0, flexible = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    along[i] = controlAlong ? LayoutUtility::GetPreferredSize(*children[i], axis_) : Get(children[i]->size(), axis_);
    used += along[i];
    flexible += expandAlong ? 1.0f : LayoutUtility::GetFlexibleSize(*children[i], axis_);
  }
  if (children.size() > 1) used += spacing * static_cast<float>(children.size() - 1);
  float extra = innerAlong - used;
  // With 300 inside, children of 50 and 100 and spacing 10, 140 is left; equal shares make them
  // 120 and 170. Children that keep their own size skip this, and the spare room goes to the
  // alignment.
  if (controlAlong && extra > 0 && flexible > 0) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      const float share = expandAlong ? 1.0f : LayoutUtility::GetFlexibleSize(*children[i], axis_);
      along[i] += extra * share / flexible;
    }
    // The room is now used up, so the alignment must not shift the line as well.
    extra = 0;
  }
  // Space left over shifts the row by the alignment.
  float pos = (axis_ == 0 ? padding.left : padding.top) + std::max(0.0f, extra) * AlignmentOn(childAlignment, axis_);
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    float crossSize = Get(c->size(), cross);
    // A controlled child that does not expand gets its preferred size, but never more than the
    // space inside the padding.
    if (controlCross) crossSize = expandCross ? innerCross : std::min(innerCross, LayoutUtility::GetPreferredSize(*c, cross));
    const float crossPos = (cross == 0 ? padding.left : padding.top) +
                           (innerCross - crossSize) * AlignmentOn(childAlignment, cross);
    const float x = axis_ == 0 ? pos : crossPos, y = axis_ == 0 ? crossPos : pos;
    const float w = axis_ == 0 ? along[i] : crossSize, h = axis_ == 0 ? crossSize : along[i];
    // With both anchors at the parent's top left corner, the size delta is the child's full size
    // and positions count from that corner.
    c->SetAnchors({0, 1}, {0, 1});
    c->SetSizeDelta({w, h});
    const Vector2 pivot = c->pivot();
    // The position is that of the pivot, and y points up, so going down is negative: x 10, y 20,
    // size 100 by 40 and a centred pivot give (60, -40).
    c->SetAnchoredPosition({x + w * pivot.x, -(y + h * (1 - pivot.y))});
    pos += along[i] + spacing;
  }
}

}  // namespace engine
