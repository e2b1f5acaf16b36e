/*
 * Evaluates a value over time from keys kept sorted by time, no two at the same time. Keys enter
 * through AddKey alone; Evaluate needs that order for its binary search and the distinct times for
 * a segment length above zero. EvaluateAsEase rescales a fraction and hands it to Evaluate.
 */
#include "engine/tween/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With equal times the second key replaces the first, leaving a constant v1.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

void AnimationCurve::AddKey(const Keyframe& key) {
  // A NaN time would break the ordering that the binary searches rely on.
  if (!std::isfinite(key.time)) return;
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float time) { return k.time < time; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
    return;
  }
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // The time now lies strictly between the first and last keys, so `next` has a neighbour on both
  // sides.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

  // Tangents are slopes per unit of time, so they are scaled by the span. Flat keys (0, 0) and (2,
  // 10) at time 1 give s = 0.5, h01 = 0.5 and the value 5.
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

double AnimationCurve::EvaluateAsEase(double t) const {
  if (keys_.empty()) return t;
  const float end = keys_.back().time;
  // With the last key at 2, t = 0.25 reads the curve at 0.5.
  const float time = end > 0 ? static_cast<float>(t) * end : static_cast<float>(t);
  return Evaluate(time);
}

}  // namespace engine
