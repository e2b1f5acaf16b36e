#pragma once
#include <functional>

#include "engine/time/Routine.hpp"

namespace app {

class StaticMethods {
 public:
  // Waits `delay` seconds of scaled time (at least until a later frame), then
  // calls `action` once. Start it on a component: the call is dropped if that
  // component's object is deactivated or destroyed first.
  static engine::Routine DelayedFunction(float delay, std::function<void()> action);
};

}  // namespace app
