#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {

class GameObject;

// What a pointer handler is told: screen positions in pixels, origin bottom left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  bool dragging = false;
  Ref<GameObject> hitObject;  // the topmost graphic under the pointer, if any
};

}  // namespace engine
