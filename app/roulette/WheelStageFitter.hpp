#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Keeps the wheel, its rim and its pointer inside the room its dialog leaves
// between the title and the start button, on any screen shape: the stage is
// scaled as a whole (the sectors' labels are laid out for its own size) and
// centred in that room.
class WheelStageFitter : public engine::Component {
 public:
  float stageWidth = 960;    // canvas units the stage needs at scale 1
  float stageHeight = 1040;  // with the pointer below the wheel
  float topReserve = 290;    // the title's band
  float bottomReserve = 250; // the start button's band

  void Fit();

 protected:
  void Start() override { Fit(); }
  void Update() override { Fit(); }
};

}  // namespace app
