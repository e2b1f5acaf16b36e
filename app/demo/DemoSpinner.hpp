#pragma once
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"

namespace app {

// Turns its object steadily: `degreesPerSecond` around each axis.
class DemoSpinner : public engine::Component {
 public:
  engine::Vector3 degreesPerSecond{0, 90, 0};

 protected:
  void Update() override;
};

}  // namespace app
