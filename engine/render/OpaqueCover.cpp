#include "engine/render/OpaqueCover.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Past an output edge counts as reaching it: pixels there are not drawn anyway.
bool Reaches(float quadEdge, float areaEdge, float outputEdge, bool low) {
  if (low) return quadEdge <= outputEdge || quadEdge + 1 <= areaEdge;
  return quadEdge >= outputEdge || quadEdge - 1 >= areaEdge;
}

}  // namespace

bool OpaqueCover::Opaque(const Texture& texture) {
  Seen& seen = art_[texture.id()];
  seen.used = true;
  if (seen.known && seen.version == texture.version()) return seen.opaque;
  seen.known = true;
  seen.version = texture.version();
  // Alpha is the top byte of each texel in either pixel format.
  const std::vector<std::uint32_t>& texels = texture.pixels();
  seen.opaque = !texels.empty() && std::all_of(texels.begin(), texels.end(), [](std::uint32_t texel) {
    return (texel >> 24) == 0xFF;
  });
  return seen.opaque;
}

bool OpaqueCover::Covers(const RenderItem& item, const std::vector<RenderVertex>& vertices,
                         const std::optional<Rect>& clip, const Rect& area, const Rect& output) {
  if (item.blend == BlendMode::Additive) return false;
  const bool quad = (vertices.size() == 4 && item.indices == std::vector<int>{0, 1, 2, 0, 2, 3}) ||
                    (vertices.size() == 6 && item.indices.empty());
  if (!quad) return false;
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (const RenderVertex& v : vertices) {
    if (v.color.a < 1) return false;
    if (v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1) return false;
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // Unturned: four corners on the box, each next to the one before, so that
  // the fan 0 1 2, 0 2 3 tiles it.
  const std::vector<RenderVertex>& v = vertices;
  if (v.size() == 6 && !(v[3].position == v[0].position && v[4].position == v[2].position)) return false;
  const Vector2 corners[4] = {v[0].position, v[1].position, v[2].position, v[v.size() == 6 ? 5 : 3].position};
  constexpr float kNear = 0.01f;
  int side[4][2];  // per corner: on the right?, on the bottom?
  for (int k = 0; k < 4; ++k) {
    const bool left = std::abs(corners[k].x - x0) < kNear, right = std::abs(corners[k].x - x1) < kNear;
    const bool top = std::abs(corners[k].y - y0) < kNear, bottom = std::abs(corners[k].y - y1) < kNear;
    if (left == right || top == bottom) return false;
    side[k][0] = right, side[k][1] = bottom;
  }
  for (int k = 0; k < 4; ++k) {
    const int* a = side[k];
    const int* b = side[(k + 1) % 4];
    if ((a[0] != b[0]) + (a[1] != b[1]) != 1) return false;
  }
  if (side[0][0] == side[2][0] || side[0][1] == side[2][1]) return false;  // all four corners, not two twice
  if (!(Reaches(x0, area.x, output.x, true) && Reaches(y0, area.y, output.y, true) &&
        Reaches(x1, area.xMax(), output.xMax(), false) && Reaches(y1, area.yMax(), output.yMax(), false)))
    return false;
  if (clip && !(clip->x <= area.x && clip->y <= area.y && clip->xMax() >= area.xMax() && clip->yMax() >= area.yMax()))
    return false;
  return !item.texture || Opaque(*item.texture);
}

void OpaqueCover::EndFrame() {
  std::erase_if(art_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [id, seen] : art_) seen.used = false;
}

}  // namespace engine
