#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/RoutineHandle.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace app {

// The waiting ball's float: a vertical and a shorter sideways loop drifting
// against each other, an optional swell, and "Left"/"Right" for the animator.
class BallMove : public engine::Component {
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

  void StartAnim();
  void Stop();
  void Return();
  void DisableByClick();

  bool playing() const { return _playing; }
  bool initialized() const { return _initialized; }
  const engine::Vector3& startPos() const { return _startPos; }
  const engine::Sequence& verticalLoop() const { return _sequence; }
  const engine::Sequence& sidewaysLoop() const { return _sequenceX; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine BuildLoops();
  void SetSideAfter(float delay, bool left);

  bool _playing = false;
  bool _initialized = false;
  engine::Sequence _sequence;
  engine::Sequence _sequenceX;
  engine::Ref<engine::Transform> _selfRect;
  engine::Vector3 _startPos;
  engine::RoutineHandle build_;
};

}  // namespace app
