/*
 * Moves a value along an out-quad curve, one step per frame; a duration of zero or less goes
 * straight to the end value.
 */
#include "app/audio/AudioFade.hpp"

#include "engine/core/Engine.hpp"

namespace app {

engine::Routine AudioFade(engine::Engine& engine, float from, float to, float seconds, std::function<void(float)> apply,
                          std::function<void()> done) {
  double elapsed = 0;
  while (seconds > 0 && elapsed < seconds) {
    const float t = static_cast<float>(elapsed / seconds);
    // Halfway in time, t = 0.5 gives 0.75 of the distance.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    apply(from + (to - from) * eased);
    co_await engine::NextFrame();
    elapsed += engine.clock().deltaTime();
  }
  apply(to);
  if (done) done();
}

}  // namespace app
