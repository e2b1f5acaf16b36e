#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Moves the top bar or corner button on its object down below a notch, once,
// when it comes to life. One device family reports its notch wrongly and gets a fixed offset.
class SafeAreaTopResizer : public engine::Component {
 public:
  static constexpr float kFixedNotchOffset = 85;

 protected:
  void Awake() override;
};

}  // namespace app
