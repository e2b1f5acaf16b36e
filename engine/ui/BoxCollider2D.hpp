#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// A world-space box that takes pointer events for a 2D object (a sprite
// button): centred on the object's position plus `offset`, `size` in world
// units scaled by the object's scale. UI canvases drawn over it take the
// touch first.
class BoxCollider2D : public Component {
 public:
  Vector2 size{1, 1};
  Vector2 offset{};

  bool ContainsWorldPoint(Vector2 world) const;
};

}  // namespace engine
