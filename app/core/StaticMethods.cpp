/*
 * Suspends for the delay, then runs the callback, skipping an empty one.
 */
#include "app/core/StaticMethods.hpp"

namespace app {

engine::Routine StaticMethods::DelayedFunction(float delay, std::function<void()> action) {
  co_await engine::Seconds(delay);
  if (action) action();
}

}  // namespace app
