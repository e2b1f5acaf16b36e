#include "app/triggers/ShakeDetector.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Vector3.hpp"

namespace app {

void ShakeDetector::Configure(float threshold, float minInterval) {
  _threshold = threshold;
  _sqrThreshold = threshold * threshold;
  _minInterval = minInterval;
}

bool ShakeDetector::Shaken() const {
  const engine::Vector3& a = engine().input().acceleration();
  return a.x * a.x + a.y * a.y + a.z * a.z >= _sqrThreshold;
}

bool ShakeDetector::TakeStart() {
  // Starts compare in the stored float time; the answers they give rely on
  // exactly this rounding at the interval's edge.
  const float now = static_cast<float>(engine().clock().unscaledTime());
  if (!Shaken() || now < _lastStart + _minInterval) return false;
  _lastStart = now;
  return true;
}

bool ShakeDetector::KeepsShaking() const {
  return Shaken() && !(engine().clock().unscaledTime() < _lastStart + _minInterval);
}

}  // namespace app
