#pragma once
#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

class Canvas;
class RectTransform;
class UiPainter;

// Anything a canvas draws. Its colour is its own; the tint is what a widget's
// transition multiplies it with, so a fading button never loses its colour.
class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  Color drawColor() const;

  // Whether pointers stop at this graphic.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // Whether a local point (relative to the pivot) inside the rect takes the
  // hit; a graphic with see-through pixels says no there.
  virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

  virtual void Paint(UiPainter& painter) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
};

}  // namespace engine
