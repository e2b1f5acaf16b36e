#pragma once
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/ui/UiPainter.hpp"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Lays its active children one after another along an axis (0 horizontal,
// 1 vertical), from the top left, with padding and spacing.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  // Sizes of the whole group as its children ask.
  float PreferredSize(int axis) const;
  float MinSize(int axis) const;
  // Places (and, where controlled, sizes) the children.
  void SetLayout();

 protected:
  explicit LayoutGroup(int axis) : axis_(axis) {}

 private:
  std::vector<RectTransform*> Children() const;
  float Sum(int axis, bool preferred) const;

  int axis_;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

}  // namespace engine
