#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// One point of a curve: its value at a time and the slopes (value per unit of
// time) with which the curve arrives and leaves. An infinite slope makes the
// segment a step that holds the earlier key's value.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A custom ease or value curve: cubic Hermite segments between keyframes,
// held flat before the first key and after the last.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: a smooth start and stop.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Keeps the keys ordered by time; a key at the time of an existing one replaces it.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  // The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;
  // As an ease: the fraction t in [0, 1] is spread over the curve from time 0
  // to its last key, so a curve drawn over 0..2 still spans a whole tween.
  // A curve without keys eases linearly.
  double EvaluateAsEase(double t) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
