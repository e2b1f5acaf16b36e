#pragma once
#include "app/view/DriftMotion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {
class Animator;
}  // namespace engine

namespace app {

// The waiting ball's float: the drift, with "Left"/"Right" for the animator
// as the sideways loop turns.
class BallMove : public DriftMotion {
 public:
  bool _autoStart = true;
  float _delay = 0;
  bool _twoSided = false;
  engine::Vector2 _amplitude{0.05f, 0.05f};
  float _duration = 3;
  engine::Ease _easeMove = engine::Ease::InOutSine;
  bool _withScale = false;
  float _maxScale = 0;
  engine::Ref<engine::Animator> _animator;

 protected:
  Shape MotionShape() const override;
  bool StartsWhenEnabled() const override { return _autoStart && _animator; }
  bool ReportsSidewaysMarks() const override { return true; }
  void OnSidewaysMark(SidewaysMark mark) override;
  void OnMotionStopped() override;

 private:
  void SetSideAfter(float delay, bool left);
};

}  // namespace app
