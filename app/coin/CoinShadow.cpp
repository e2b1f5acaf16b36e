/*
 * Each update turns the coin's local height into a fraction from 0 to 1 and uses it to blend the
 * shadow's scale and alpha linearly.
 */
#include "app/coin/CoinShadow.hpp"

#include <algorithm>

#include "engine/scene/Transform.hpp"

namespace app {

float CoinShadow::Lift() const {
  const engine::Transform* coin = _coin.get();
  if (!coin || _fullRise <= 0) return 0;
  // With the default fields, y = 0.5 gives (0.5 + 2) / 5 = 0.5, hence scale 0.775 and alpha 0.485.
  return std::clamp((coin->localPosition().y - _restHeight) / _fullRise, 0.0f, 1.0f);
}

void CoinShadow::Update() {
  const float lift = Lift();
  const float scale = 1 + (_smallest - 1) * lift;
  transform()->SetLocalScale({scale, scale, 1});
  if (_material) {
    engine::Color c = _material->color();
    c.a = _darkest + (_faintest - _darkest) * lift;
    _material->SetColor(c);
  }
}

}  // namespace app
