/*
 * Recomputes the property from the clock's time on each update, so the swing's speed does not
 * depend on the frame rate.
 */
#include "app/demo/DemoMaterialPulse.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.hpp"

namespace app {

void DemoMaterialPulse::Update() {
  if (!material || periodSeconds <= 0) return;
  const double phase = std::fmod(engine().clock().time() / periodSeconds, 1.0);
  // Phase 0 gives 0 and phase 0.5 gives 1, so the value starts at `low`, peaks at `high`
  // mid-period and returns smoothly.
  const float wave = 0.5f - 0.5f * static_cast<float>(std::cos(phase * 2.0 * std::numbers::pi));
  material->SetFloat(property, low + (high - low) * wave);
}

}  // namespace app
