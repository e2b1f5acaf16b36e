#pragma once

namespace engine {

class RectTransform;

// Sizes a layout asks of a rect: a LayoutElement's overrides first, then a
// layout group's or a text's own preferred size, else the rect's current size.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
