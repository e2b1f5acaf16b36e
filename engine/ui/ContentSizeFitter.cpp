/*
 * Resizes the rect on each constrained axis to the minimum or preferred size that LayoutUtility
 * reports.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void ContentSizeFitter::SetLayout() {
  auto* rect = dynamic_cast<RectTransform*>(transform());
  if (!rect) return;
  // Width is set before height is asked for, so a height that depends on the width sees the new
  // one.
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

}  // namespace engine
