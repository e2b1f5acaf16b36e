#pragma once
#include "app/view/DriftShape.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/RoutineHandle.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine {
class TweenManager;
class Transform;
}  // namespace engine

namespace app {

// Endless drift of this object: a vertical and a sideways loop, each going
// back and forth, drifting against each other, optionally swelling. The shape
// is read when the loops are built; kinds of drift differ in when they start
// by themselves and what they add to the loops.
class DriftMotion : public engine::Component, public DriftShape {
 public:
  DriftMotion() = default;
  explicit DriftMotion(const DriftShape& shape) : DriftShape(shape) {}

  void StartAnim();
  void Stop();
  // Back to where it came to life, over a second.
  void Return();
  void DisableByClick();

  bool playing() const { return _playing; }
  // A dialog lies over the tool: the loops hold where they are until it goes.
  bool covered() const { return _covered; }
  bool initialized() const { return _initialized; }
  const engine::Vector3& startPos() const { return _startPos; }
  const engine::Sequence& verticalLoop() const { return _sequence; }
  const engine::Sequence& sidewaysLoop() const { return _sequenceX; }

 protected:
  // Where the sideways loop is: at its start, out at the amplitude, back past the start.
  enum class SidewaysMark { LoopStart, Out, Back };

  virtual bool StartsWhenEnabled() const { return _autoStart; }
  // A drift that reports sideways marks has its sideways loop open with a
  // move of no length, so that the loop's start is a mark too.
  virtual bool ReportsSidewaysMarks() const { return false; }
  virtual void OnSidewaysMark(SidewaysMark) {}
  // Adds to the vertical loop before it starts looping.
  virtual void DecorateVerticalLoop(engine::TweenManager&, engine::Sequence&) {}
  virtual void OnMotionStopped() {}
  // The playing loops were held under a dialog (true) or let go again (false);
  // a drift that moves more than its loops holds that too.
  virtual void OnLoopsHeld(bool /*held*/) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine BuildLoops();
  void OnCovered();
  void OnUncovered();
  void HoldLoops(bool hold);

  bool _playing = false;
  bool _covered = false;
  bool _initialized = false;
  engine::Sequence _sequence;
  engine::Sequence _sequenceX;
  engine::Ref<engine::Transform> _selfRect;
  engine::Vector3 _startPos;
  engine::RoutineHandle build_;
};

}  // namespace app
