/*
 * Switches the landing effect on and off and makes new sparks on request; a missing landing effect
 * is passed over silently, a missing spark template with a warning.
 */
#include "app/coin/Coin.hpp"

#include "engine/base/Log.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace app {

void Coin::CompleteEffectActive() {
  if (engine::GameObject* effect = _effectComplete.get()) effect->SetActive(true);
}

void Coin::ResetEffects() {
  if (engine::GameObject* effect = _effectComplete.get()) effect->SetActive(false);
}

void Coin::SparksEffectCreate() {
  engine::Transform* own = transform();
  engine::Transform* holder = own->parent();
  engine::GameObject* sparks = scene().Instantiate(_effectSparks, holder ? holder->gameObject() : nullptr);
  if (!sparks) {
    engine::Log::Warning("[Coin] no spark effect '" + _effectSparks + "'");
    return;
  }
  // Set in world space after parenting, so the holder's own place and turn do not shift the
  // sparks.
  sparks->transform()->SetPosition(own->position());
  sparks->transform()->SetRotation(engine::Quaternion::Identity());
}

}  // namespace app
