#include "app/roulette/WheelSectorImage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPainter.hpp"

namespace app {
namespace {

// A convex polygon as two triangles per horizontal band between its corners.
// A software target fills triangles row by row, so the cost follows the
// rows the triangles span together: bands span the polygon's height twice,
// where slices or a fan from one corner span it once per triangle.
void AppendBands(std::vector<engine::UiVertex>& out, const std::vector<engine::Vector2>& ring,
                 const engine::Color& color) {
  if (ring.size() < 3) return;
  std::vector<float> ys;
  ys.reserve(ring.size());
  for (const engine::Vector2& p : ring) ys.push_back(p.y);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // Where the polygon's outline crosses the line at `y`: its leftmost and rightmost x.
  const auto span = [&](float y) {
    float left = 1e30f, right = -1e30f;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const engine::Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
      if ((y < a.y && y < b.y) || (y > a.y && y > b.y)) continue;
      const float x = a.y == b.y ? a.x : a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      const float x2 = a.y == b.y ? b.x : x;
      left = std::min({left, x, x2});
      right = std::max({right, x, x2});
    }
    return std::pair{left, right};
  };
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    const float y0 = ys[i], y1 = ys[i + 1];
    const auto [l0, r0] = span(y0);
    const auto [l1, r1] = span(y1);
    const engine::UiVertex a{{l0, y0}, {0.5f, 0.5f}, color}, b{{r0, y0}, {0.5f, 0.5f}, color};
    const engine::UiVertex c{{r1, y1}, {0.5f, 0.5f}, color}, d{{l1, y1}, {0.5f, 0.5f}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

}  // namespace

WheelSectorImage::WheelSectorImage() {
  type = Type::Filled;
  fillOrigin = Origin360::Right;
  fillClockwise = false;
  raycastTarget = false;
}

void WheelSectorImage::Paint(engine::UiPainter& painter) const {
  engine::RectTransform* rt = rectTransform();
  engine::Canvas* c = canvas();
  if (!rt || !c || fillAmount() <= 0) return;
  rt->Refresh();
  const engine::Rect r = rt->rect();
  const float radius = std::min(r.width, r.height) * 0.5f;
  if (radius <= 0) return;
  const engine::Vector2 centre = r.center();
  const engine::Color color = drawColor();
  const auto toScreen = [&](float x, float y) { return c->WorldToScreen(rt->TransformPoint({x, y, 0})); };

  const auto rim = [&](float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return toScreen(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  };
  std::vector<engine::UiVertex> v;
  // Convex pieces of at most half a turn, each cut into horizontal bands.
  const auto piece = [&](float from, float sweep, bool withHub) {
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kStepDegrees)));
    std::vector<engine::Vector2> ring;
    ring.reserve(static_cast<std::size_t>(steps) + 2);
    if (withHub) ring.push_back(toScreen(centre.x, centre.y));
    const int last = withHub ? steps : steps - 1;  // a whole disc does not repeat its first point
    for (int i = 0; i <= last; ++i) ring.push_back(rim(from + sweep * static_cast<float>(i) / static_cast<float>(steps)));
    AppendBands(v, ring, color);
  };
  const float sweep = fillAmount() * 360.0f;
  if (holeFraction > 0) {
    // A ring: one convex quad per step between the hole's edge and the rim.
    const float inner = radius * std::min(holeFraction, 1.0f);
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kStepDegrees)));
    const auto at = [&](float r, int i) {
      const float a = sweep * static_cast<float>(i) / static_cast<float>(steps) * std::numbers::pi_v<float> / 180.0f;
      return toScreen(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    };
    for (int i = 0; i < steps; ++i)
      AppendBands(v, {at(inner, i), at(radius, i), at(radius, i + 1), at(inner, i + 1)}, color);
  } else if (sweep >= 360.0f) {
    piece(0, 360, false);
  } else if (sweep > 180.0f) {
    piece(0, 180, true);
    piece(180, sweep - 180, true);
  } else {
    piece(0, sweep, true);
  }
  // Opaque colour reaches a software target as plain row fills, unblended.
  painter.Triangles(v, {});
}

}  // namespace app
