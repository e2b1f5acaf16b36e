#pragma once
#include <functional>

#include "engine/time/Routine.hpp"

namespace engine {
class Engine;
}

namespace app {

// A float moved from `from` to `to` over `seconds` of scaled time with the
// default ease (out-quad), for the mixer and music fades. `apply` gets every
// step; `done` runs once the end value is applied. Start it on the component
// that owns the fade, so the fade dies with it.
engine::Routine AudioFade(engine::Engine& engine, float from, float to, float seconds, std::function<void(float)> apply,
                          std::function<void()> done = {});

}  // namespace app
