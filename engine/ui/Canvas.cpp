/*
 * Keeps a root canvas's rect fitted to the screen in the screen-space modes, and converts points
 * between screen and world. Refresh does the fitting, at Awake and after each mode change, and
 * takes the scale factor from a CanvasScaler if there is one. Nested canvases leave both the
 * fitting and the choice of conversion to their root.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasRenderer.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Walks on to the top instead of stopping at the first canvas found, so the outermost one wins.
  for (GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::Awake() {
  // A canvas needs the UI step and its drawing.
  engine().Subsystem<UiSystem>();
  engine().Subsystem<CanvasRenderer>();
  Refresh();
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  RectTransform* rect = rectTransform();
  // Must run before Refresh, which overwrites the position, scale and size saved here.
  if (renderMode_ == RenderMode::WorldSpace && rect) {
    worldSaved_ = true;
    worldPosition_ = rect->localPosition();
    worldScale_ = rect->localScale();
    worldSize_ = rect->sizeDelta();
  }
  renderMode_ = mode;
  if (mode == RenderMode::WorldSpace && rect && worldSaved_) {
    rect->SetSizeDelta(worldSize_);
    rect->SetLocalScale(worldScale_);
    rect->SetLocalPosition(worldPosition_);
  }
  Refresh();
}

Vector2 Canvas::screenSize() const { return engine().input().screenSize(); }

void Canvas::Refresh() {
  if (!isRootCanvas()) return;
  // The scaler goes first, because the scale and size below both use the factor it sets.
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>()) scaler->Apply(*this);
  if (renderMode_ == RenderMode::WorldSpace) return;
  RectTransform* rect = rectTransform();
  if (!rect) return;
  const Vector2 screen = screenSize();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetLocalScale({scaleFactor_, scaleFactor_, 1});
  // Size times scale covers the screen: 1080 pixels at factor 2 make 540 units, drawn 2 pixels
  // each.
  rect->SetSizeDelta(screen / scaleFactor_);
  rect->SetLocalEulerAngles({});
  // Roots are placed in screen pixels; a canvas below a plain object is placed
  // in its parent's space, which screen modes ignore.
  rect->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ != RenderMode::WorldSpace) return {world.x, world.y};
  return engine().Subsystem<UiSystem>().WorldToScreen(world);
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ != RenderMode::WorldSpace) return {screen.x, screen.y, 0};
  return engine().Subsystem<UiSystem>().ScreenToWorld(screen);
}

}  // namespace engine
