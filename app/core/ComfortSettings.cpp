/*
 * Keeps two switches as the integers 1 and 0 in the engine's preferences and holds no copy here,
 * so each read asks the preferences again.
 */
#include "app/core/ComfortSettings.hpp"

#include "engine/core/Engine.hpp"

namespace app {

bool ComfortSettings::SpeakResults() {
  return engine::Engine::Current().preferences().GetInt(SPEAK_RESULTS_KEY, 0) == 1;
}

void ComfortSettings::SetSpeakResults(bool on) {
  engine::Engine::Current().preferences().SetInt(SPEAK_RESULTS_KEY, on ? 1 : 0);
}

bool ComfortSettings::ReduceMotion() {
  engine::Engine& e = engine::Engine::Current();
  // The device setting is only the fallback: once SetReduceMotion has stored 0 or 1, that value
  // wins.
  const int fallback = e.device().prefersReducedMotion ? 1 : 0;
  return e.preferences().GetInt(REDUCE_MOTION_KEY, fallback) == 1;
}

void ComfortSettings::SetReduceMotion(bool on) {
  engine::Engine::Current().preferences().SetInt(REDUCE_MOTION_KEY, on ? 1 : 0);
}

}  // namespace app
