/*
 * Scales each turn by frame time, so speed is independent of frame rate.
 */
#include "app/view/RotateAnim.hpp"

#include "engine/core/Engine.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/scene/Transform.hpp"

namespace app {

void RotateAnim::Update() {
  const float step = speed * static_cast<float>(engine().clock().deltaTime());
  engine::Transform* t = transform();
  // Multiplying on the right turns about the local axis.
  t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler({0, 0, step}));
}

}  // namespace app
