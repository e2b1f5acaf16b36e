/*
 * Shakes a local position along a path of drawn offsets that starts and ends at zero. Startup
 * stores the resting position and draws the path once; Render only interpolates between
 * neighbouring points and adds start_, so one fraction gives the same place each time within a
 * run.
 */
#include "engine/tween/ShakeTweener.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

ShakeTweener::ShakeTweener(Ref<Transform> transform, const Settings& settings, RandomRange range)
    : transform_(transform), settings_(settings), range_(std::move(range)) {
  // Written as a negated test so that NaN becomes 0 too.
  if (!(settings_.duration > 0)) settings_.duration = 0;
  settings_.vibrato = std::max(settings_.vibrato, 0);
  settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
  target = transform.handle();
}

void ShakeTweener::Startup() {
  Transform* t = transform_.get();
  if (!t) return;
  start_ = t->localPosition();

  // Bounded, so a stray vibrato or duration cannot ask for millions of points.
  const double swings = std::clamp(settings_.vibrato * settings_.duration, 2.0, 10000.0);
  const int segments = static_cast<int>(swings);
  // The loop fills only the inner points, so both ends stay zero. A vibrato of 10 over 0.5 seconds
  // gives 5 segments and 6 points.
  points_.assign(segments + 1, Vector3::Zero());
  // Without a range function each draw is the midpoint, which makes the shake a straight swing
  // along x.
  auto draw = [this](float min, float max) { return range_ ? range_(min, max) : (min + max) / 2; };
  float angle = draw(0, 360);
  for (int i = 1; i < segments; ++i) {
    // Each swing heads roughly back the way the last one came, turned by up to
    // `randomness` in the plane and tilted as much out of it.
    if (i > 1) angle += 180 + draw(-settings_.randomness, settings_.randomness);
    const float tilt = draw(-settings_.randomness, settings_.randomness) * kDegToRad;
    // With 5 segments the inner points keep 0.8, 0.6, 0.4 and 0.2 of the strength.
    const float fade = settings_.fadeOut ? 1.0f - static_cast<float>(i) / segments : 1.0f;
    const float a = angle * kDegToRad;
    const Vector3 direction{std::cos(a) * std::cos(tilt), std::sin(a), -std::cos(a) * std::sin(tilt)};
    points_[i] = direction.Scaled(settings_.strength) * fade;
  }
}

void ShakeTweener::Render(int loop, double fraction, bool) {
  Transform* t = transform_.get();
  // The path is empty if the transform was already gone at Startup, and the index below needs two
  // points.
  if (!t || points_.size() < 2) return;
  const double eased = std::clamp(EasedFraction(loop, fraction), 0.0, 1.0);
  if (eased == 0 || eased == 1) {
    t->SetLocalPosition(start_);
    return;
  }
  const double along = eased * static_cast<double>(points_.size() - 1);
  // Keeps index + 1 inside the path even if `along` rounds up to the last point. With 6 points, an
  // eased 0.5 gives 2.5: index 2, half way to point 3.
  const auto index = std::min(static_cast<std::size_t>(along), points_.size() - 2);
  const float within = static_cast<float>(along - static_cast<double>(index));
  Vector3 position = start_ + Vector3::Lerp(points_[index], points_[index + 1], within);
  // Snapping rounds the whole position, not the offset; the two ends above return to start_
  // unrounded.
  if (settings_.snapping) position = {std::round(position.x), std::round(position.y), std::round(position.z)};
  t->SetLocalPosition(position);
}

}  // namespace engine
