#include "app/ball/BallMove.hpp"

#include "app/core/StaticMethods.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"

namespace app {
namespace {

constexpr double kSidewaysShare = 0.8;  // sideways legs are shorter, so the path rarely repeats
constexpr float kRightAfter = 2;
constexpr float kSwitchAfter = 3;

}  // namespace

void BallMove::Awake() {
  _selfRect = engine::Ref<engine::Transform>(transform());
  _startPos = transform()->position();
  _initialized = true;
}

void BallMove::OnEnable() {
  if (_autoStart && _animator) StartAnim();
}

void BallMove::OnDisable() { Stop(); }

void BallMove::StartAnim() {
  if (_playing) return;
  _playing = true;
  build_ = StartRoutine(BuildLoops());
}

void BallMove::SetSideAfter(float delay, bool left) {
  engine::Ref<engine::Animator> animator = _animator;
  // Not cancelled by Stop: a change already scheduled still happens.
  StartRoutine(StaticMethods::DelayedFunction(delay, [animator, left] {
    if (engine::Animator* a = animator.get()) {
      a->SetBool("Left", left);
      a->SetBool("Right", !left);
    }
  }));
}

engine::Routine BallMove::BuildLoops() {
  co_await engine::Seconds(_delay);
  if (!_playing) co_return;
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  engine::Ref<BallMove> self(this);
  _sequence = tweens.NewSequence();
  _sequenceX = tweens.NewSequence();

  if (_amplitude.Dot(_amplitude) >= 1e-10f) {
    const double sideDuration = kSidewaysShare * _duration;
    auto sideAfter = [self](float delay, bool left) {
      return [self, delay, left] {
        if (BallMove* move = self.get()) move->SetSideAfter(delay, left);
      };
    };
    _sequenceX.Append(tweens.Move(_selfRect, transform()->position(), 0).OnComplete(sideAfter(kRightAfter, false)));
    _sequence.Append(tweens.MoveY(_selfRect, _startPos.y + _amplitude.y, _duration).SetEase(_easeMove));
    _sequenceX.Append(tweens.MoveX(_selfRect, _startPos.x + _amplitude.x, sideDuration)
                          .SetEase(_easeMove)
                          .OnComplete(sideAfter(kSwitchAfter, true)));
    if (_twoSided) {
      _sequence.Append(tweens.MoveY(_selfRect, _startPos.y - _amplitude.y, _duration).SetEase(_easeMove));
      _sequenceX.Append(tweens.MoveX(_selfRect, _startPos.x - _amplitude.x, sideDuration)
                            .SetEase(_easeMove)
                            .OnComplete(sideAfter(kSwitchAfter, false)));
    }
  }
  if (_withScale) _sequence.Insert(0, tweens.Scale(_selfRect, _maxScale, _duration).SetEase(_easeMove));
  _sequence.SetLoops(-1, engine::LoopType::Yoyo);
  _sequenceX.SetLoops(-1, engine::LoopType::Yoyo);
}

void BallMove::Stop() {
  if (!_playing) return;
  _playing = false;
  StopRoutine(build_);  // a stop during the delay must not build the loops later
  _sequence.Pause();
  _sequenceX.Pause();
  // A scale tween of no length shows only after the tween pass; set it now so
  // a caller reading the scale at once sees 1.
  transform()->SetLocalScale(engine::Vector3::One());
  _sequence.Kill();
  _sequenceX.Kill();
  if (engine::Animator* animator = _animator.get()) {
    animator->SetBool("Left", false);
    animator->SetBool("Right", false);
  }
}

void BallMove::Return() {
  if (!_initialized) return;
  engine().Subsystem<engine::TweenManager>().Move(_selfRect, _startPos, 1.0);
}

void BallMove::DisableByClick() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<BallMove> self(this);
  button->onClick.AddListener([self] {
    if (BallMove* move = self.get()) move->SetEnabled(false);
  });
}

}  // namespace app
