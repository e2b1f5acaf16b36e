#pragma once
#include "app/core/ComfortSettings.hpp"
#include "app/view/DriftMotion.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Animator;
}  // namespace engine

namespace app {

// The waiting ball's float: the drift (its shape is the public fields it
// inherits), with "Left"/"Right" for the animator as the sideways loop turns.
class BallMove : public DriftMotion {
 public:
  engine::Ref<engine::Animator> _animator;

 protected:
  // With motion reduced the ball rests in its place.
  bool StartsWhenEnabled() const override { return _autoStart && _animator && !ComfortSettings::ReduceMotion(); }
  bool ReportsSidewaysMarks() const override { return true; }
  void OnSidewaysMark(SidewaysMark mark) override;
  void OnMotionStopped() override;
  // Under a dialog the lean holds too, and a turn of side due meanwhile
  // starts its lean only when the ball is seen again.
  void OnLoopsHeld(bool held) override;

 private:
  void SetSideAfter(float delay, bool left);

  bool _animatorHeld = false;
  float _animatorSpeed = 1;
};

}  // namespace app
