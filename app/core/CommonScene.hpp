#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Base for a scene's root component: keeps the screen on and turns a release
// of the back key into OnBackKey.
class CommonScene : public engine::Component {
 public:
  virtual void OnBackKey() = 0;
  void Quit();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace app
