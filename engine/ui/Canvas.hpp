#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

class RectTransform;

// The root of a UI tree. In the two screen-space modes its rect covers the
// screen and its world units are screen pixels (origin bottom left); in world
// space it is placed like any object and seen through the UI camera. The mode
// may change at run time: the world placement comes back when world space does.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // Higher draws later (on top) among canvases of the same kind.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Canvas units per screen pixel's inverse: 2 means one unit is 2 pixels.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1; }

  // The canvas that roots this one's tree (itself when it has no canvas above).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }

  // Lays the root rect over the screen (screen-space modes).
  void Refresh();

  Vector2 WorldToScreen(const Vector3& world) const;
  Vector3 ScreenToWorld(Vector2 screen) const;
  Vector2 screenSize() const;

  RectTransform* rectTransform() const;

 protected:
  void Awake() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  // The placement world space had before a screen mode took the rect over.
  bool worldSaved_ = false;
  Vector3 worldPosition_{};
  Vector3 worldScale_{1, 1, 1};
  Vector2 worldSize_{100, 100};
};

}  // namespace engine
