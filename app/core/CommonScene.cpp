/*
 * Ties the engine's screen, input and quit controls to a scene's component.
 */
#include "app/core/CommonScene.hpp"

#include "engine/core/Engine.hpp"

namespace app {

void CommonScene::Awake() { engine().SetKeepScreenOn(true); }

// A subclass that overrides this must call it, or OnBackKey no longer fires.
void CommonScene::Update() {
  if (engine().input().GetKeyUp("back")) OnBackKey();
}

void CommonScene::Quit() { engine().Quit(); }

}  // namespace app
