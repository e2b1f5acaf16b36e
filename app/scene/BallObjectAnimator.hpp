#pragma once

namespace engine {
class Animator;
}

namespace app {

// The ball object's animator: "triangleAnim" and "triangleAnimDown" pop the
// answer panel in from above or below; "Left" and "Right" lean the ball.
class BallObjectAnimator {
 public:
  static constexpr const char* kPanelPath = "_moving/AnswerCanvas/_parentAnswer/_textPanel";
  static constexpr const char* kBallPath = "_moving/Ball";
  static constexpr float kLeanDegrees = 2.5f;
  static constexpr float kRevealDrop = 40;  // canvas units the panel travels in

  static void Setup(engine::Animator& animator);
};

}  // namespace app
