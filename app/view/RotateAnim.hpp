#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Spins its object about its own forward axis at a constant speed.
class RotateAnim : public engine::Component {
 public:
  explicit RotateAnim(float degreesPerSecond = 1) : speed(degreesPerSecond) {}
  float speed;

 protected:
  void Update() override;
};

}  // namespace app
