/*
 * Plays from the start whenever the object is enabled: OnEnable resets the time and the ring, then
 * Update carries the progress towards 1, where the ring is switched off.
 */
#include "app/coin/CoinLandingEffect.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Clock.hpp"

namespace app {

void CoinLandingEffect::OnEnable() {
  _elapsed = 0;
  if (engine::GameObject* ring = _ring.get()) ring->SetActive(true);
  ShowRing(0);
  if (engine::ParticleSystem* glints = _glints.get()) {
    glints->Clear();
    glints->Stop();
    glints->Play();
  }
}

void CoinLandingEffect::Update() {
  if (_elapsed >= _duration) return;
  _elapsed += engine().clock().deltaTime();
  ShowRing(std::min(_elapsed / std::max(_duration, 0.001f), 1.0f));
}

// Fast out, slowing as it spreads, and gone by the end.
void CoinLandingEffect::ShowRing(float progress) {
  engine::GameObject* ring = _ring.get();
  if (!ring) return;
  if (progress >= 1) {
    ring->SetActive(false);
    return;
  }
  // At progress 0.5 the spread is 1 - 0.25 = 0.75, so an end scale of 1.9 gives 1 + 0.9 * 0.75 =
  // 1.675.
  const float spread = 1 - (1 - progress) * (1 - progress);
  const float scale = 1 + (_endScale - 1) * spread;
  ring->transform()->SetLocalScale({scale, scale, 1});
  if (_ringMaterial) {
    // Read back first so that only the alpha changes and the ring keeps its colour.
    engine::Color c = _ringMaterial->color();
    c.a = 1 - progress;
    _ringMaterial->SetColor(c);
  }
}

}  // namespace app
