#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Transform;
}  // namespace engine

namespace app {

// The ball's shadow on the ground: follows the ball sideways only.
class BallShadow : public engine::Component {
 public:
  engine::Ref<engine::Transform> _ball;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> _selfTransform;
  float _y = 0;
  float _z = 0;
};

}  // namespace app
