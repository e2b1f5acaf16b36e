/*
 * Plays a particle burst and destroys its own object when the burst has ended.
 */
#include "app/coin/CoinSparks.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Scene.hpp"

namespace app {

void CoinSparks::Start() {
  if (engine::ParticleSystem* particles = _particles.get()) particles->Play();
}

void CoinSparks::Update() {
  const engine::ParticleSystem* particles = _particles.get();
  // A missing particle system counts as finished too, so the object does not linger.
  if (!particles || !particles->isAlive()) scene().Destroy(gameObject());
}

}  // namespace app
