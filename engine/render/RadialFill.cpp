#include "engine/render/RadialFill.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vector2 OnCircle(Vector2 center, float radius, float degrees, bool yDown) {
  const float a = degrees * kDegToRad;
  return {center.x + std::cos(a) * radius, center.y + (yDown ? -1.0f : 1.0f) * std::sin(a) * radius};
}

Vector2 DiscUv(float degrees, float fraction) {
  const float a = degrees * kDegToRad;
  return {0.5f + 0.5f * fraction * std::cos(a), 0.5f - 0.5f * fraction * std::sin(a)};
}

// Where a ray from the rect's centre at `degrees` (counter-clockwise, y up)
// leaves the rectangle, in 0..1 of the rect with y up.
Vector2 OnSquare(float degrees) {
  const float a = degrees * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  const float scale = 0.5f / std::max(std::abs(c), std::abs(s));
  return {0.5f + c * scale, 0.5f + s * scale};
}

}  // namespace

std::vector<int> RadialFill::ConvexIndices(int count, int first) {
  std::vector<int> indices;
  if (count < 3) return indices;
  indices.reserve(static_cast<std::size_t>(count - 2) * 3);
  const auto at = [&](int k) { return (first + k) % count; };
  // Walk both ways round from `first`, one slice at a time.
  int front = 0, back = count;  // back is `first` itself seen from the far side
  bool advanceFront = true;
  while (back - front > 2) {
    if (advanceFront) {
      indices.insert(indices.end(), {at(front), at(front + 1), at(back - 1)});
      ++front;
    } else {
      indices.insert(indices.end(), {at(front), at(back - 2), at(back - 1)});
      --back;
    }
    advanceFront = !advanceFront;
  }
  return indices;
}

void RadialFill::AppendConvex(std::vector<RenderVertex>& out, const std::vector<RenderVertex>& ring) {
  const int count = static_cast<int>(ring.size());
  if (count < 3) return;
  int top = 0;
  for (int i = 1; i < count; ++i)
    if (ring[i].position.y < ring[top].position.y) top = i;
  for (int i : ConvexIndices(count, top)) out.push_back(ring[i]);
}

void RadialFill::AppendSector(std::vector<RenderVertex>& out, Vector2 center, float radius, const Sector& sector,
                              bool yDown, float stepDegrees) {
  if (sector.sweepDegrees == 0 || radius <= 0) return;
  const float sweep = std::clamp(sector.sweepDegrees, -360.0f, 360.0f);
  // Pieces of at most half a turn are convex.
  const int pieces = std::abs(sweep) > 180.0f ? 2 : 1;
  for (int piece = 0; piece < pieces; ++piece) {
    const float start = sector.startDegrees + sweep * piece / pieces;
    const float part = sweep / pieces;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(part) / std::max(stepDegrees, 0.5f))));
    std::vector<RenderVertex> ring;
    ring.reserve(static_cast<std::size_t>(steps) + 2);
    ring.push_back({center, sector.color, {0.5f, 0.5f}});
    for (int i = 0; i <= steps; ++i) {
      const float a = start + part * i / steps;
      ring.push_back({OnCircle(center, radius, a, yDown), sector.color, DiscUv(a, 1)});
    }
    AppendConvex(out, ring);
  }
}

std::vector<RenderVertex> RadialFill::Sectors(Vector2 center, float radius, const std::vector<Sector>& sectors,
                                              bool yDown, float stepDegrees) {
  std::vector<RenderVertex> out;
  for (const Sector& sector : sectors) AppendSector(out, center, radius, sector, yDown, stepDegrees);
  return out;
}

std::vector<RenderVertex> RadialFill::FillRect(const Rect& rect, float fillAmount, float originDegrees, bool clockwise,
                                               const Color& color, bool yDown, float stepDegrees) {
  std::vector<RenderVertex> out;
  fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillAmount <= 0 || rect.width <= 0 || rect.height <= 0) return out;
  const float sweep = 360.0f * fillAmount * (clockwise ? -1.0f : 1.0f);
  // Unit square with y up, mapped onto the rect (and its UVs) at the end.
  const auto place = [&](Vector2 unit) {
    const float y = yDown ? rect.y + (1 - unit.y) * rect.height : rect.y + unit.y * rect.height;
    return RenderVertex{{rect.x + unit.x * rect.width, y}, color, {unit.x, 1 - unit.y}};
  };
  // The rect cut by a wedge of at most half a turn is convex.
  const int pieces = std::abs(sweep) > 180.0f ? 2 : 1;
  for (int piece = 0; piece < pieces; ++piece) {
    const float a0 = originDegrees + sweep * piece / pieces;
    const float a1 = a0 + sweep / pieces;
    std::vector<RenderVertex> ring{place({0.5f, 0.5f}), place(OnSquare(a0))};
    // The rect's corners inside the wedge keep its edge on the border.
    const float lo = std::min(a0, a1), hi = std::max(a0, a1);
    std::vector<float> corners;
    for (float corner = std::ceil((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; corner < hi; corner += 90.0f)
      if (corner > lo) corners.push_back(corner);
    if (a1 < a0) std::reverse(corners.begin(), corners.end());
    for (float corner : corners) ring.push_back(place(OnSquare(corner)));
    ring.push_back(place(OnSquare(a1)));
    AppendConvex(out, ring);
  }
  (void)stepDegrees;  // straight edges need no subdivision
  return out;
}

}  // namespace engine
