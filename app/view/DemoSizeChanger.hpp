#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/tween/AnimationCurve.hpp"

namespace engine {
class RectTransform;
}

namespace app {

// Pulses the size of a UI rectangle between two sizes along a curve.
class DemoSizeChanger : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Target;
  engine::AnimationCurve SizeCurve;
  engine::Vector2 MinSize;
  engine::Vector2 MaxSize;
  float Duration = 1;

 protected:
  void Update() override;

 private:
  float _elapsedTime = 0;
};

}  // namespace app
