/*
 * Requests 60 frames per second and initializes the vibrator when the component starts.
 */
#include "app/core/GameController.hpp"

#include "engine/core/Engine.hpp"

namespace app {

void GameController::Start() {
  engine().clock().SetTargetFrameRate(60);
  engine().vibrator().Initialize();
}

}  // namespace app
