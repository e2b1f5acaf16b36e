/*
 * Turns the marks of the sideways drift into the animator's "Left" and "Right" flags, each change
 * made two or three seconds after its mark by a routine. A stop clears both flags, and a hold
 * freezes the animator by setting its speed to 0.
 */
#include "app/ball/BallMove.hpp"

#include "app/core/StaticMethods.hpp"
#include "engine/render/Animator.hpp"

namespace app {
namespace {

constexpr float kRightAfter = 2;
constexpr float kSwitchAfter = 3;

}  // namespace

void BallMove::OnSidewaysMark(SidewaysMark mark) {
  switch (mark) {
    case SidewaysMark::LoopStart: return SetSideAfter(kRightAfter, false);
    case SidewaysMark::Out: return SetSideAfter(kSwitchAfter, true);
    case SidewaysMark::Back: return SetSideAfter(kSwitchAfter, false);
  }
}

void BallMove::SetSideAfter(float delay, bool left) {
  engine::Ref<engine::Animator> animator = _animator;
  // Not cancelled by Stop: a change already scheduled still happens.
  StartRoutine(StaticMethods::DelayedFunction(delay, [animator, left] {
    // Looked up again after the delay, since the animator may be gone by then.
    if (engine::Animator* a = animator.get()) {
      a->SetBool("Left", left);
      a->SetBool("Right", !left);
    }
  }));
}

void BallMove::OnMotionStopped() {
  if (engine::Animator* animator = _animator.get()) {
    animator->SetBool("Left", false);
    animator->SetBool("Right", false);
  }
}

void BallMove::OnLoopsHeld(bool held) {
  engine::Animator* animator = _animator.get();
  // A repeated hold must not pass: it would save the 0 set by the first as the speed to return to.
  if (!animator || held == _animatorHeld) return;
  _animatorHeld = held;
  if (held) {
    _animatorSpeed = animator->speed;
    animator->speed = 0;
  } else {
    animator->speed = _animatorSpeed;
  }
}

}  // namespace app
