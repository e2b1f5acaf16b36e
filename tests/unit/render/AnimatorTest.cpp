/*
 * Drives an Animator on a scene object through small keyframe clips and checks which state is
 * current and what the tracks wrote to the transform. The fixture builds the states and
 * transitions; each test then sets parameters or calls Play and reads the outcome. A changed
 * parameter is followed by at least one step before the state is checked, while the effect of Play
 * can be read straight after the call.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Animator.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::AnimationClip;
using engine::Animator;

constexpr float kFrame = 1.0f / 60.0f;

// The ball's answer triangle: it rises while "triangleAnim" holds and sinks
// back on "triangleAnimDown"; "Left" and "Right" tilt it.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    object = engine.scene().CreateObject("Triangle");
    animator = object->AddComponent<Animator>();
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->AddTrack("", {{0, 0}}, AnimationClip::LocalPositionY());
    auto up = std::make_shared<AnimationClip>("Up");
    up->AddTrack("", {{0, 0}, {1, 10}}, AnimationClip::LocalPositionY());
    auto down = std::make_shared<AnimationClip>("Down");
    // Falls 10 units in half a second, so a quarter of a second in it is at 5, the same height Up
    // has half way through its rise.
    down->AddTrack("", {{0, 10}, {0.5f, 0}}, AnimationClip::LocalPositionY());
    auto left = std::make_shared<AnimationClip>("Left", /*loop=*/true);
    left->AddTrack("", {{0, 0}, {1, 40}}, AnimationClip::RotationZ());
    auto right = std::make_shared<AnimationClip>("Right");
    right->AddTrack("", {{0, 0}, {1, -40}}, AnimationClip::RotationZ());
    // Idle is added first, which makes it the state the animator is in before any Play or
    // parameter.
    animator->AddState("Idle", idle);
    animator->AddState("Up", up);
    animator->AddState("Down", down);
    animator->AddState("Left", left);
    animator->AddState("Right", right);
    // The second condition keeps Up from being entered again while Down plays: the first test sets
    // triangleAnimDown with triangleAnim still true.
    animator->AddTransition({"", "Up", {{"triangleAnim", true}, {"triangleAnimDown", false}}, false});
    animator->AddTransition({"Up", "Down", {{"triangleAnimDown", true}}, false});
    animator->AddTransition({"", "Left", {{"Left", true}}, false});
    animator->AddTransition({"", "Right", {{"Right", true}}, false});
  }

  void Step(float seconds) {
    // Rounds to the nearest whole number of frames, so 0.25 seconds is 15 steps; plain truncation
    // could lose one when the division lands just under a whole number.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) animator->Step(kFrame);
  }
  float y() const { return object->transform()->localPosition().y; }
  float z() const { return object->transform()->rawLocalEulerAngles().z; }

  engine::Engine engine;
  engine::GameObject* object;
  Animator* animator;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndFollowsParameters) {
  Step(0.5f);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(y(), 0);

  animator->SetBool("triangleAnim", true);
  Step(0.5f);
  EXPECT_EQ(animator->currentState(), "Up");
  EXPECT_NEAR(y(), 5, 0.2f) << "half way through the rise";

  animator->SetBool("triangleAnimDown", true);
  Step(0.25f);
  EXPECT_EQ(animator->currentState(), "Down");
  EXPECT_NEAR(y(), 5, 0.4f) << "the sinking clip starts at its own first key, not where Up was";
  Step(1.0f);
  EXPECT_FLOAT_EQ(y(), 0) << "a clip that is not looping holds its last key";
}

TEST_F(AnimatorTest, EnteringAStateRestartsItsClip) {
  animator->Play("Left");
  Step(0.75f);
  EXPECT_NEAR(z(), 30, 0.5f);
  animator->Play("Left");
  EXPECT_FLOAT_EQ(z(), 0) << "Play of the current state starts its clip again";

  // Leave and come back through parameters: the clip is at its start again.
  animator->SetBool("Right", true);
  Step(0.5f);
  EXPECT_EQ(animator->currentState(), "Right");
  // Right is let go before Left is set, so that just one of the two transitions has its condition
  // met on the next step.
  animator->SetBool("Right", false);
  animator->SetBool("Left", true);
  // A single step both takes the transition and advances the new clip by that frame, hence 40 / 60
  // of a degree and not 0.
  animator->Step(kFrame);
  EXPECT_EQ(animator->currentState(), "Left");
  EXPECT_NEAR(z(), 40 * kFrame, 1e-3f);
}

TEST_F(AnimatorTest, AHeldParameterDoesNotRestartItsStateEveryFrame) {
  animator->SetBool("Left", true);
  Step(0.5f);
  EXPECT_NEAR(z(), 20, 0.5f) << "the clip ran on instead of being re-entered each frame";
  // 1.25 seconds in all: the one-second loop is a quarter into its second round, at 10 degrees.
  Step(0.75f);
  EXPECT_NEAR(z(), 10, 0.5f) << "a looping clip wraps";
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipToPlayOnce) {
  animator->AddState("Once", std::make_shared<AnimationClip>(AnimationClip("Once").AddTrack(
                                 "", {{0, 0}, {1, 1}}, AnimationClip::LocalScaleUniform())));
  animator->AddTransition({"Once", "Idle", {{"done", true}}, /*hasExitTime=*/true});
  animator->Play("Once");
  // Set from the start, so the exit time alone holds the state: at 0.5 seconds the one-second clip
  // is still playing, at 1.1 it has ended.
  animator->SetBool("done", true);
  Step(0.5f);
  EXPECT_EQ(animator->currentState(), "Once");
  Step(0.6f);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, AnUnknownStateIsLoggedAndIgnored) {
  animator->Play("Left");
  // Emptied so that the last entry read below can only come from the Play that follows.
  engine::Log::Clear();
  animator->Play("Nowhere");
  EXPECT_EQ(animator->currentState(), "Left");
  ASSERT_FALSE(engine::Log::Entries().empty());
  EXPECT_EQ(engine::Log::Entries().back().text, "[Animator] no state 'Nowhere' on Triangle");
}

TEST_F(AnimatorTest, TracksReachChildrenByPathAndSkipMissingOnes) {
  engine::GameObject* child = engine.scene().CreateObject("Shine", object);
  auto clip = std::make_shared<AnimationClip>("Child");
  clip->AddTrack("Shine", {{0, 2}}, AnimationClip::LocalScaleUniform());
  clip->AddTrack("Gone/Deeper", {{0, 3}}, AnimationClip::LocalScaleUniform());
  animator->AddState("Child", clip);
  // No step is needed: Play applies the clip's first keys at once.
  animator->Play("Child");
  EXPECT_FLOAT_EQ(child->transform()->localScale().x, 2);
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1);
}

}  // namespace
