/*
 * Recognises quads among drawn triangles by exact comparison, without tolerance. QuadCorners
 * reduces two accepted vertex layouts to four pointers into the caller's vertices, valid only
 * while that vector is unchanged, and UprightBox tests such corners against their own bounding
 * box.
 */
#include "engine/render/QuadShape.hpp"

#include <algorithm>

namespace engine {

std::optional<std::array<const RenderVertex*, 4>> QuadCorners(const RenderItem& item,
                                                             const std::vector<RenderVertex>& v) {
  static const std::vector<int> kFan{0, 1, 2, 0, 2, 3};
  if (v.size() == 4 && item.indices == kFan) return std::array{&v[0], &v[1], &v[2], &v[3]};
  // Vertices 3 and 4 repeat corners 0 and 2, which leaves 5 as the fourth corner.
  if (v.size() == 6 && item.indices.empty() && v[3].position == v[0].position && v[4].position == v[2].position)
    return std::array{&v[0], &v[1], &v[2], &v[5]};
  return std::nullopt;
}

std::optional<Rect> UprightBox(const std::array<const RenderVertex*, 4>& corners) {
  float x0 = corners[0]->position.x, y0 = corners[0]->position.y, x1 = x0, y1 = y0;
  for (const RenderVertex* c : corners) {
    x0 = std::min(x0, c->position.x), x1 = std::max(x1, c->position.x);
    y0 = std::min(y0, c->position.y), y1 = std::max(y1, c->position.y);
  }
  unsigned seen = 0;  // which of the box's corners the quad's corners are on
  for (const RenderVertex* c : corners) {
    const bool left = c->position.x == x0, right = c->position.x == x1;
    const bool top = c->position.y == y0, bottom = c->position.y == y1;
    // Equal flags mean either a corner off both edges, as on a turned quad, or a box with no width
    // or height, where it is on both.
    if (left == right || top == bottom) return std::nullopt;
    if (c->uv.x != (right ? 1.0f : 0.0f) || c->uv.y != (bottom ? 1.0f : 0.0f)) return std::nullopt;
    // Top left sets bit 0, top right 1, bottom left 2 and bottom right 3, so four distinct corners
    // make 0xF.
    seen |= 1u << (static_cast<unsigned>(right) + 2 * static_cast<unsigned>(bottom));
  }
  if (seen != 0xF) return std::nullopt;  // a corner twice is a triangle, not the box
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
