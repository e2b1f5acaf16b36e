/*
 * Answers how large a layout should make a rect along an axis, 0 for width and 1 for height. Each
 * query tries an enabled LayoutElement first and moves to its own fallbacks when that gives no
 * value. Asking a group sums up what its children ask, so a query can reach down through nested
 * groups.
 */
#include "engine/ui/LayoutUtility.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// A disabled element counts as absent, so its overrides and its ignoreLayout flag have no effect.
const LayoutElement* Element(const RectTransform& rect) {
  const LayoutElement* e = rect.gameObject()->GetComponent<LayoutElement>();
  return e && e->enabled() ? e : nullptr;
}

const LayoutGroup* Group(const RectTransform& rect) {
  const LayoutGroup* g = rect.gameObject()->GetComponent<LayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

}  // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  const LayoutElement* e = Element(rect);
  return e && e->ignoreLayout;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  if (const LayoutElement* e = Element(rect)) {
    const float v = axis == 0 ? e->minWidth : e->minHeight;
    // A negative value means not set, while 0 is a real override: minWidth 0 returns 0 even if a
    // group would ask for 80.
    if (v >= 0) return v;
  }
  if (const LayoutGroup* g = Group(rect)) return g->MinSize(axis);
  return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  if (const LayoutElement* e = Element(rect)) {
    const float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (v >= 0) return v;
  }
  // A group wins over a text on the same object.
  if (const LayoutGroup* g = Group(rect)) return g->PreferredSize(axis);
  if (const Text* t = rect.gameObject()->GetComponent<Text>()) return Axis(t->PreferredSize(), axis);
  return Axis(rect.size(), axis);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  if (const LayoutElement* e = Element(rect)) {
    const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0) return v;
  }
  return 0;
}

}  // namespace engine
