/*
 * Gives drawable components their defaults: a colour multiplied channel by channel with the tint,
 * a hit test that accepts every point, and a Paint that draws nothing.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

void Graphic::Paint(UiPainter&) const {}

}  // namespace engine
