/*
 * Takes its own world y and z once in Awake and each frame copies just the ball's world x, so a
 * later move of the shadow is overwritten while the ball exists.
 */
#include "app/ball/BallShadow.hpp"

#include "engine/math/Vector3.hpp"
#include "engine/scene/Transform.hpp"

namespace app {

void BallShadow::Awake() {
  _selfTransform = engine::Ref<engine::Transform>(transform());
  const engine::Vector3 own = transform()->position();
  _y = own.y;
  _z = own.z;
}

void BallShadow::Update() {
  engine::Transform* ball = _ball.get();
  engine::Transform* self = _selfTransform.get();
  if (!ball || !self) return;
  self->SetPosition({ball->position().x, _y, _z});
}

}  // namespace app
