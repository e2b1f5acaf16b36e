#pragma once
#include <algorithm>

#include "engine/math/Vector2.hpp"
#include "engine/render/RenderTypes.hpp"

namespace engine {

// The UI's view of the engine's Rect: x, y is the corner with the smallest
// coordinates (lower left in canvas and UI screen space).
constexpr Vector2 RectMin(const Rect& r) { return {r.x, r.y}; }
constexpr Vector2 RectMax(const Rect& r) { return {r.x + r.width, r.y + r.height}; }
constexpr Vector2 RectSize(const Rect& r) { return {r.width, r.height}; }
// Edges included: a point on a widget's border still touches it.
constexpr bool RectHolds(const Rect& r, Vector2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
inline Rect RectFromMinMax(Vector2 a, Vector2 b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace engine
