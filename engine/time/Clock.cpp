/*
 * Moves both clocks on by one frame, counting a negative duration as zero so that time never runs
 * backwards.
 */
#include "engine/time/Clock.hpp"

namespace engine {

void Clock::Advance(double unscaledSeconds) {
  if (unscaledSeconds < 0) unscaledSeconds = 0;
  unscaledDeltaTime_ = unscaledSeconds;
  deltaTime_ = unscaledSeconds * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
  busyMotion_ = false;
  idleMotion_ = false;
}

}  // namespace engine
