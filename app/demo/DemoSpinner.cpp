/*
 * Adds speed times frame time to the raw Euler angles on each update, so the turning rate does not
 * depend on the frame rate.
 */
#include "app/demo/DemoSpinner.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Transform.hpp"

namespace app {

void DemoSpinner::Update() {
  const float dt = engine().clock().deltaTime();
  transform()->SetLocalEulerAngles(transform()->rawLocalEulerAngles() + degreesPerSecond * dt);
}

}  // namespace app
