/*
 * Builds the triangles that show a sprite or plain colour in a rect, and decides which of its
 * points take a pointer. Paint works in local coordinates, converts each vertex to screen space
 * through the canvas and passes one triangle list to the painter. For a radial fill the outline
 * comes from RadialFan, which uses RayToEdge to find points on the border. Hit tests read alpha
 * from the image's own sampler, or else from a source shared by all images.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPainter.hpp"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Angle in radians, counter-clockwise from +x, of each fill origin.
float OriginAngle(Image::Origin360 origin) {
  switch (origin) {
    case Image::Origin360::Bottom: return -kPi / 2;
    case Image::Origin360::Right: return 0;
    case Image::Origin360::Top: return kPi / 2;
    case Image::Origin360::Left: return kPi;
  }
  return 0;
}

// Where a ray from the rect's centre at `angle` leaves the rect.
Vector2 RayToEdge(const Rect& r, float angle) {
  const Vector2 c = r.center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const float dx = std::cos(angle), dy = std::sin(angle);
  // A ray that runs parallel to a pair of sides never meets them, so infinity lets the other pair
  // win. In a 200 by 100 rect, angle 0 gives tx 100 and the point 100 right of the centre.
  const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY;
  const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY;
  const float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

Image::SpriteAlphaSource& SpriteAlpha() {
  // Built on first use, so the source can be set at any point of start-up.
  static Image::SpriteAlphaSource source;
  return source;
}

void Image::SetSpriteAlphaSource(SpriteAlphaSource source) { SpriteAlpha() = std::move(source); }

// The clamp keeps the radial sweep within one full turn.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

bool Image::IsRaycastLocationValid(Vector2 localPoint) const {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  const bool fromSprite = !alphaSampler_ && !sprite_.empty() && SpriteAlpha();
  if (!alphaSampler_ && !fromSprite) return true;
  const Rect r = rectTransform()->rect();
  if (r.width <= 0 || r.height <= 0) return false;
  // Here v is 0 at the bottom edge, while the vertices Paint emits have v 0 at the top.
  const Vector2 uv{(localPoint.x - r.x) / r.width, (localPoint.y - r.y) / r.height};
  const float alpha = fromSprite ? SpriteAlpha()(sprite_, uv) : alphaSampler_(uv);
  return alpha >= alphaHitTestMinimumThreshold;
}

std::vector<Vector2> Image::RadialFan(const Rect& r) const {
  std::vector<Vector2> fan;
  if (fillAmount_ <= 0) return fan;
  const float start = OriginAngle(fillOrigin);
  // Angles grow counter-clockwise, so a clockwise fill sweeps negatively: 0.25 from Bottom runs
  // from -90° to -180°, the left side.
  const float sweep = fillAmount_ * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
  fan.push_back(r.center());
  // Corners must be points of the fan, or the fill would cut them off.
  std::vector<float> angles{0, sweep};
  const float cornerAngles[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                                 std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
  for (float corner : cornerAngles) {
    // atan2 stays within half a turn of zero but the sweep may not, so whole turns are tried.
    // Filling counter-clockwise from Bottom in a square, the lower left corner at -135° is -45°
    // from the start, outside the sweep; one turn more gives 315°, inside.
    for (int turn = -2; turn <= 2; ++turn) {
      const float rel = corner + turn * 2 * kPi - start;
      if ((sweep > 0 && rel > 0 && rel < sweep) || (sweep < 0 && rel < 0 && rel > sweep)) angles.push_back(rel);
    }
  }
  // Sorted in the direction of the sweep, since each neighbouring pair forms a triangle with the
  // centre.
  std::sort(angles.begin(), angles.end(), [sweep](float a, float b) { return sweep > 0 ? a < b : a > b; });
  for (float a : angles) fan.push_back(RayToEdge(r, start + a));
  return fan;
}

void Image::Paint(UiPainter& painter) const {
  RectTransform* rt = rectTransform();
  Canvas* c = canvas();
  if (!rt || !c) return;
  const Rect r = rt->rect();
  const Color color = drawColor();
  const auto toScreen = [&](Vector2 local) {
    return c->WorldToScreen(rt->TransformPoint({local.x, local.y, 0}));
  };
  const auto uvOf = [&](Vector2 local) {
    return Vector2{r.width > 0 ? (local.x - r.x) / r.width : 0, r.height > 0 ? 1 - (local.y - r.y) / r.height : 0};
  };
  std::vector<UiVertex> v;
  const auto quad = [&](Vector2 a, Vector2 b, Vector2 uvA, Vector2 uvB) {
    const UiVertex bl{toScreen(a), uvA, color}, tr{toScreen(b), uvB, color};
    const UiVertex tl{toScreen({a.x, b.y}), {uvA.x, uvB.y}, color}, br{toScreen({b.x, a.y}), {uvB.x, uvA.y}, color};
    v.insert(v.end(), {bl, tl, tr, bl, tr, br});
  };
  rt->Refresh();
  if (type == Type::Filled) {
    const auto fan = RadialFan(r);
    // Entry 0 is the centre. Writing i + 1 on the left keeps an empty fan from wrapping the
    // unsigned size.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
      for (Vector2 p : {fan[0], fan[i], fan[i + 1]}) v.push_back({toScreen(p), uvOf(p), color});
    }
  } else if (type == Type::Sliced && (borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0)) {
    // The borders shrink together when the rect is smaller than both of them.
    const float sx = std::min(1.0f, r.width / std::max(1e-3f, borderLeft + borderRight));
    // With a height of 30 and borders of 20 each, the scale is 0.75 and both become 15, meeting in
    // the middle. The small floor avoids dividing by zero when an axis has no borders.
    const float sy = std::min(1.0f, r.height / std::max(1e-3f, borderBottom + borderTop));
    const float xs[4] = {r.x, r.x + borderLeft * sx, r.x + r.width - borderRight * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + borderBottom * sy, r.y + r.height - borderTop * sy, r.y + r.height};
    const float us[4] = {0, sliceUv, 1 - sliceUv, 1};
    const float vs[4] = {1, 1 - sliceUv, sliceUv, 0};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
  } else {
    quad(RectMin(r), RectMax(r), {0, 1}, {1, 0});
  }
  if (!v.empty()) painter.Triangles(v, sprite_);
}

}  // namespace engine
