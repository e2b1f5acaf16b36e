/*
 * Each Move stores its path and then calls Run, so progress reported from there on uses the new
 * path. OnProgressChange turns that progress into a position, on a line if no middle point is set
 * and on a curve otherwise.
 */
#include "app/view/GameMovingObject.hpp"

#include <algorithm>

#include "app/view/MathA.hpp"

namespace app {

void GameMovingObject::Move(const engine::Vector3& start, const engine::Vector3& dest, CompleteHandler handler) {
  _startPosition = start;
  _destPosition = dest;
  // Having no middle point selects the straight line, which ignores any target transform left from
  // an earlier move.
  _middlePosition.reset();
  Run(std::move(handler));
}

void GameMovingObject::Move(const engine::Vector3& start, const engine::Vector3& middle, const engine::Vector3& dest,
                            CompleteHandler handler) {
  _startPosition = start;
  _middlePosition = middle;
  _destPosition = dest;
  // Without this, a target from an earlier move would override the given destination.
  _destTransform.reset();
  Run(std::move(handler));
}

void GameMovingObject::Move(const engine::Vector3& start, const engine::Vector3& middle,
                            engine::Transform* destTransform, CompleteHandler handler) {
  _startPosition = start;
  _middlePosition = middle;
  _destTransform = destTransform;
  Run(std::move(handler));
}

void GameMovingObject::OnProgressChange(float progress) {
  if (!_middlePosition) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    transform()->SetPosition(_startPosition + (_destPosition - _startPosition) * p);
    return;
  }
  // A target destroyed meanwhile leaves the last stored destination.
  const engine::Transform* target = _destTransform.get();
  // Read at each progress change, so the curve bends towards a moving target.
  const engine::Vector3 end = target ? target->position() : _destPosition;
  transform()->SetPosition(MathA::Bezier3(_startPosition, *_middlePosition, end, progress));
}

}  // namespace app
