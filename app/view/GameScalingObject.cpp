/*
 * Works out a local scale from progress, on a straight line or through a middle control point.
 * Each Scale overload stores its end values before it calls Run, because OnProgressChange computes
 * from those fields.
 */
#include "app/view/GameScalingObject.hpp"

#include <algorithm>

#include "app/view/MathA.hpp"
#include "engine/scene/Transform.hpp"

namespace app {

void GameScalingObject::Scale(const engine::Vector3& start, const engine::Vector3& dest, CompleteHandler handler) {
  _startScale = start;
  _destScale = dest;
  // Drops the middle of an earlier curved run, or OnProgressChange would still follow the curve.
  _middleScale.reset();
  Run(std::move(handler));
}

void GameScalingObject::Scale(const engine::Vector3& start, const engine::Vector3& middle,
                              const engine::Vector3& dest, CompleteHandler handler) {
  _startScale = start;
  _middleScale = middle;
  _destScale = dest;
  Run(std::move(handler));
}

void GameScalingObject::OnProgressChange(float progress) {
  if (!_middleScale) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    transform()->SetLocalScale(_startScale + (_destScale - _startScale) * p);
  } else {
    // The middle pulls the curve but is not reached: scales 1, 3, 1 give 2 at half progress.
    transform()->SetLocalScale(MathA::Bezier3(_startScale, *_middleScale, _destScale, progress));
  }
}

}  // namespace app
