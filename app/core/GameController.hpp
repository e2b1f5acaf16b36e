#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Sets the frame rate and prepares the vibrator once, before the first frame.
class GameController : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace app
