#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// On wide (tablet) screens, switches the UI scaler on its object to the
// reference resolution laid out for them.
class TabletResizer : public engine::Component {
 public:
  static constexpr float kWideAspect = 0.7f;  // width / height above which a screen counts as wide

 protected:
  void Awake() override;
};

}  // namespace app
