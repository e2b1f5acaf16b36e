#pragma once

namespace engine {

class RectTransform;
class Scene;

// Applies size fitters and layout groups, parents before children (a parent
// sizes and places a child before the child lays out its own children).
class LayoutRebuilder {
 public:
  static void RebuildAll(Scene& scene);
  // At once, for `root` and everything below it.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
