/*
 * Compares where the first touch began with where it ended and raises at most one swipe per lift.
 */
#include "app/view/SwipeDetector.hpp"

#include <cmath>

#include "app/view/ViewUtils.hpp"
#include "engine/core/Engine.hpp"

namespace app {

void SwipeDetector::Awake() {
  const float screenHeight = engine().input().screenSize().y;
  // Pixels per world unit times the threshold in units: height 1920 and half height 5 give 192
  // pixels a unit, so 288 pixels.
  _swipeThreshold = screenHeight * 0.5f / screenHalfHeight.value_or(ViewUtils::ScreenHalfHeight()) * GameSizeSwipeThreshold;
}

float SwipeDetector::VerticalMove() const { return std::abs(_fingerDown.y - _fingerUp.y); }
float SwipeDetector::HorizontalValMove() const { return std::abs(_fingerDown.x - _fingerUp.x); }

void SwipeDetector::Update() {
  const engine::Input& input = engine().input();
  if (input.touchCount() == 0) return;
  const engine::Touch& touch = input.GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) {
    _fingerUp = _fingerDown = touch.position;
  } else if (touch.phase == engine::TouchPhase::Ended) {
    // _fingerUp still holds the starting point, so the differences run from start to end.
    _fingerDown = touch.position;
    CheckSwipe();
  }
}

void SwipeDetector::CheckSwipe() {
  const float dy = _fingerDown.y - _fingerUp.y;
  const float dx = _fingerDown.x - _fingerUp.x;
  // An exact diagonal matches neither branch and raises nothing.
  if (std::abs(dy) > _swipeThreshold && std::abs(dy) > std::abs(dx)) {
    OnSwipe.Invoke(dy > 0 ? SwipeDirection::Up : SwipeDirection::Down);
    // Levelled after the event, so listeners can still read the move.
    _fingerUp = _fingerDown;
  } else if (std::abs(dx) > _swipeThreshold && std::abs(dx) > std::abs(dy)) {
    OnSwipe.Invoke(dx > 0 ? SwipeDirection::Right : SwipeDirection::Left);
    _fingerUp = _fingerDown;
  }
}

}  // namespace app
