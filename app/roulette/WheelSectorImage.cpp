#include "app/roulette/WheelSectorImage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/RadialFill.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPainter.hpp"

namespace app {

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
  // Cut as convex pieces of at most half a turn, sliced from their topmost
  // corner: a fan of long thin triangles from the hub costs a software
  // rasteriser far more, and leaves seams where it splits them.
  const auto piece = [&](float from, float sweep, bool withHub) {
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kStepDegrees)));
    std::vector<engine::Vector2> ring;
    ring.reserve(static_cast<std::size_t>(steps) + 2);
    if (withHub) ring.push_back(toScreen(centre.x, centre.y));
    const int last = withHub ? steps : steps - 1;  // a whole disc does not repeat its first point
    for (int i = 0; i <= last; ++i) ring.push_back(rim(from + sweep * static_cast<float>(i) / static_cast<float>(steps)));
    const int count = static_cast<int>(ring.size());
    int top = 0;
    for (int i = 1; i < count; ++i)
      if (ring[static_cast<std::size_t>(i)].y > ring[static_cast<std::size_t>(top)].y) top = i;
    for (int i : engine::RadialFill::ConvexIndices(count, top))
      v.push_back({ring[static_cast<std::size_t>(i)], {0.5f, 0.5f}, color});
  };
  const float sweep = fillAmount() * 360.0f;
  if (sweep >= 360.0f) {
    piece(0, 360, false);
  } else if (sweep > 180.0f) {
    piece(0, 180, true);
    piece(180, sweep - 180, true);
  } else {
    piece(0, sweep, true);
  }
  painter.Triangles(v, {});
}

}  // namespace app
