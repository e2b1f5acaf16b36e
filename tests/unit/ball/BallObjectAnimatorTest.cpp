/*
 * These tests check the ball object's animation states by stepping its animator by hand, without
 * running engine frames. The fixture builds the object hierarchy, lets BallObjectAnimator set up
 * the states, and then reads the poses from the ball's rotation and the text panel's position and
 * scale. States are entered either by playing them directly or through the "Left" and "Right"
 * booleans.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/scene/BallObjectAnimator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using app::BallObjectAnimator;

// The parts of a ball object the animator moves, under the names its clips use.
class BallObjectAnimatorTest : public ::testing::Test {
 protected:
  BallObjectAnimatorTest() {
    engine::Scene& scene = e.scene();
    engine::GameObject* root = scene.CreateObject("BallObject");
    engine::GameObject* moving = scene.CreateObject("_moving", root);
    // Ball and the canvas holding the panel are separate branches under "_moving", so a lean of
    // the ball does not tilt the panel.
    ball = scene.CreateObject("Ball", moving)->transform();
    engine::GameObject* canvas = scene.CreateObject("AnswerCanvas", moving);
    engine::GameObject* answer = scene.CreateObject("_parentAnswer", canvas);
    panel = scene.CreateObject("_textPanel", answer)->transform();
    animator = root->AddComponent<engine::Animator>();
    animator->SetEnabled(false);  // stepped by hand
    BallObjectAnimator::Setup(*animator);
    animator->Step(0);
  }
  void Step(float seconds) {
    // The small margin stops rounding in the summed time from adding a frame: 0.1 s is 6 steps,
    // not 7.
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) animator->Step(1.0f / 60);
  }
  // The lean of largest size met while stepping `seconds`.
  float PeakLean(float seconds) {
    float peak = 0;
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) {
      animator->Step(1.0f / 60);
      // Sizes are compared but the signed value is kept, so a test can tell a left lean from a
      // right one.
      if (std::abs(Lean()) > std::abs(peak)) peak = Lean();
    }
    return peak;
  }
  float Lean() const {
    const float z = ball->localEulerAngles().z;
    // Maps angles above 180 to negative ones, so 350 becomes -10 and a lean either way is measured
    // from zero.
    return z > 180 ? z - 360 : z;
  }

  engine::Engine e;
  engine::Transform* ball = nullptr;
  engine::Transform* panel = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(BallObjectAnimatorTest, TheRevealsPopThePanelInFromTheirSideAndEndAtRest) {
  struct Case {
    const char* state;
    float side;  // +1 from above, -1 from below
  };
  for (const Case c : {Case{"triangleAnim", 1}, Case{"triangleAnimDown", -1}}) {
    animator->SetBool("Left", false);
    animator->SetBool("Right", false);
    animator->Play(c.state);
    // Read before any step, so Play itself must apply the first pose. Multiplying by the side lets
    // one check cover both directions: a negative y times -1 is positive.
    EXPECT_GT(panel->localPosition().y * c.side, 0) << c.state;
    EXPECT_LT(panel->localScale().x, 1) << c.state;
    Step(1);
    EXPECT_FLOAT_EQ(panel->localPosition().y, 0) << c.state;
    EXPECT_FLOAT_EQ(panel->localScale().x, 1) << c.state;
  }
}

TEST_F(BallObjectAnimatorTest, ASideChangeWaitsForTheRevealAndTheLeanEndsUpright) {
  animator->Play("triangleAnim");
  animator->SetBool("Left", true);
  Step(0.1f);
  EXPECT_EQ(animator->currentState(), "triangleAnim") << "a reveal is never cut short";
  // At 0.6 s the reveal is over and the waiting "Left" takes effect.
  Step(0.5f);
  ASSERT_EQ(animator->currentState(), "LeanLeft");
  EXPECT_FLOAT_EQ(panel->localScale().x, 1) << "the panel stays where the reveal left it";
  EXPECT_NEAR(PeakLean(2), BallObjectAnimator::kLeanDegrees, 0.05f);
  // "Left" is still set, yet the ball is upright again: the lean plays out and does not hold while
  // the boolean lasts.
  EXPECT_NEAR(Lean(), 0, 1e-4f);

  animator->SetBool("Left", false);
  animator->SetBool("Right", true);
  animator->Step(1.0f / 60);
  EXPECT_LT(std::abs(Lean()), 0.2f) << "the other side sets off from upright, without a jump";
  // 0.9 s is enough to reach the peak, negative on this side; clearing "Right" then lets the state
  // go back to "Idle".
  EXPECT_NEAR(PeakLean(0.9f), -BallObjectAnimator::kLeanDegrees, 0.05f);
  animator->SetBool("Right", false);
  Step(2);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_NEAR(Lean(), 0, 1e-4f);
}

}  // namespace
