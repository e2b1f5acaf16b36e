/*
 * Keeps a ring on its touch and colours its particles. StartPlace stores the touch index and
 * starts a routine that calls Follow once a frame until the component is disabled.
 */
#include "app/fingers/FingerPlace.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Transform.hpp"

namespace app {

engine::Color FingerPlace::Quantized(const engine::Color& color) {
  // Clamps, then rounds to the nearest of 256 levels: 0.5 gives 128/255, about 0.502, and 1.2
  // gives 1.
  const auto byte = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void FingerPlace::StartPlace(int id) {
  _id = id;
  StartRoutine(FixPosition());
}

void FingerPlace::SetColor(const engine::Color& color) {
  engine::ParticleSystem* particles = _particle.get();
  if (!particles) return;
  const engine::Color quantized = Quantized(color);
  for (engine::ParticleSystem::Particle& p : particles->particles()) p.color = quantized;
  particles->startColor = quantized;
}

// With no touch at this index, the ring stays where it was.
void FingerPlace::Follow() {
  // Screen pixels are the canvas's world while the finger dialog is shown.
  if (const engine::Touch* touch = engine().input().GetTouchDown(_id))
    transform()->SetPosition({touch->position.x, touch->position.y, 0});
}

engine::Routine FingerPlace::FixPosition() {
  while (enabled()) {
    Follow();
    co_await engine::NextFrame();
  }
}

}  // namespace app
