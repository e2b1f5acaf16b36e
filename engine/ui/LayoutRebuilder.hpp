#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.hpp"

namespace engine {

class GameObject;
class RectTransform;
class Scene;

// Applies size fitters and layout groups, parents before children (a parent
// sizes and places a child before the child lays out its own children).
//
// An instance keeps the objects that carry a fitter or a group, in tree
// order, between frames and gathers them again only when the scene's tree
// changes: most objects lay nothing out, and finding that anew in every
// object each frame cost a still screen most of its layout pass.
class LayoutRebuilder {
 public:
  static void RebuildAll(Scene& scene);
  // At once, for `root` and everything below it.
  static void ForceRebuildLayoutImmediate(RectTransform& root);

  // RebuildAll through the kept objects.
  void Rebuild(Scene& scene);

 private:
  void Gather(Scene& scene);

  std::vector<Ref<GameObject>> laidOut_;
  const Scene* gatheredFrom_ = nullptr;
  std::uint64_t gatheredVersion_ = 0;
};

}  // namespace engine
