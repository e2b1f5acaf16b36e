#pragma once
#include <array>

#include "engine/math/Vector2.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

// The transform of a UI object: a rectangle placed by anchors in its parent's
// rectangle. The plain transform's local position follows the anchors; a move
// made through it (a tween of the position) is taken into the anchored
// position, so both views agree.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Makes the rect this wide or high whatever its anchors stretch over.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Stretches over the whole parent.
  void StretchToParent();

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  Vector2 size() const;
  // Lower left, upper left, upper right, lower right, in world space.
  std::array<Vector3, 4> GetWorldCorners() const;
  // Local point (relative to the pivot) of a world point, z ignored.
  Vector2 WorldToLocal(const Vector3& world) const;

  // Brings the local positions of this rect and its ancestors up to date with
  // their anchors (a parent's size may have changed).
  void Refresh() const;

  RectTransform* parentRect() const;

 private:
  void Adopt() const;
  void Place() const;
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 placed_{};  // the local x, y this rect last gave the transform
  mutable bool everPlaced_ = false;
};

}  // namespace engine
