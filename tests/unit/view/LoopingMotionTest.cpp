/*
 * Runs the looping effects on a bare engine at 1/60 s a frame and checks the object after a given
 * time. Make puts a YoYoEffect on a new object at (1, 2, 0), the rest position that the later
 * checks compare with. The settings go in with the component, so a test fills them before it calls
 * Make.
 */
#include <gtest/gtest.h>

#include "app/view/DemoSizeChanger.hpp"
#include "app/view/RotateAnim.hpp"
#include "app/view/YoYoEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using app::YoYoEffect;

class LoopingMotionTest : public ::testing::Test {
 protected:
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame; without it, a product just under a whole number
    // would lose one.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  YoYoEffect* Make(YoYoEffect::Settings settings) {
    object = engine.scene().CreateObject("Float");
    object->transform()->SetPosition({1, 2, 0});
    return object->AddComponent<YoYoEffect>(settings);
  }
  engine::Engine engine;
  engine::GameObject* object = nullptr;
};

TEST_F(LoopingMotionTest, StopThenReturnLeavesScaleOneAndComesBackOverOneSecond) {
  YoYoEffect::Settings s;
  s._withScale = true;
  s._maxScale = 1.5f;
  YoYoEffect* effect = Make(s);
  Run(1.3);
  EXPECT_NE(object->transform()->position().y, 2.0f) << "it drifts";
  effect->Stop();
  effect->Return();
  // No frame has run since the two calls, so the scale snaps back at once while the position takes
  // its second.
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3::One());
  Run(0.5);
  EXPECT_NE(object->transform()->position().y, 2.0f) << "the way back takes a second";
  // 0.5 + 0.6 = 1.1 s, just past the end of the way back.
  Run(0.6);
  EXPECT_NEAR(object->transform()->position().x, 1.0f, 1e-5);
  EXPECT_NEAR(object->transform()->position().y, 2.0f, 1e-5);
}

TEST_F(LoopingMotionTest, AStopDuringTheDelayBuildsNoLoopsAndALaterStartBuildsItsOwn) {
  YoYoEffect::Settings s;
  s._delay = 1;
  YoYoEffect* effect = Make(s);
  Run(0.5);
  effect->Stop();
  // This reaches 1.5 s, beyond the point where the first delay would have ended and built the
  // loops.
  Run(1.0);
  EXPECT_FALSE(effect->verticalLoop().IsActive());
  EXPECT_EQ(object->transform()->position().y, 2.0f);

  effect->StartAnim();
  Run(0.5);
  EXPECT_FALSE(effect->verticalLoop().IsActive()) << "its own delay is still running";
  // 1.1 s after StartAnim: the delay of one second counts from that call.
  Run(0.6);
  EXPECT_TRUE(effect->verticalLoop().IsPlaying());
}

TEST_F(LoopingMotionTest, TheSidewaysLegsAreShorterInNormalModeAndEqualWhenReversed) {
  for (const bool reversed : {false, true}) {
    YoYoEffect::Settings s;
    s._reversed = reversed;
    s._twoSided = true;
    YoYoEffect* effect = Make(s);
    Run(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(effect->verticalLoop().Duration(false), 6.0);
    // 4.8 is 80% of the vertical loop's 6.0.
    EXPECT_DOUBLE_EQ(effect->sidewaysLoop().Duration(false), reversed ? 6.0 : 4.8);
  }
}

TEST_F(LoopingMotionTest, ZeroAmplitudeWithAScaleOnlySwells) {
  YoYoEffect::Settings s;
  s._amplitude = {0, 0};
  s._withScale = true;
  s._maxScale = 2;
  Make(s);
  Run(1.5);
  // Compared exactly: with no amplitude the position must not change at all.
  EXPECT_EQ(object->transform()->position(), engine::Vector3(1, 2, 0));
  EXPECT_GT(object->transform()->localScale().x, 1.2f);
}

TEST_F(LoopingMotionTest, RotateAnimTurnsAtItsSpeed) {
  engine::GameObject* spinner = engine.scene().CreateObject("Spinner");
  spinner->AddComponent<app::RotateAnim>(90.0f);
  Run(1.0);
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 90.0f, 0.01f);
}

TEST_F(LoopingMotionTest, TheSizeStaysBetweenItsEndsWhateverTheCurveSays) {
  engine::GameObject* box = engine.scene().CreateObject<engine::RectTransform>("Box");
  auto* changer = box->AddComponent<app::DemoSizeChanger>();
  changer->Target = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(box->transform()));
  // The curve runs from -1 to 2, outside 0 to 1 at both ends. Unclamped, the width would go from
  // 100 - 100 = 0 up to 100 + 200 = 300.
  changer->SizeCurve = engine::AnimationCurve::Linear(0, -1, 1, 2);
  changer->MinSize = {100, 100};
  changer->MaxSize = {200, 300};
  changer->Duration = 1;
  auto* rect = changer->Target.get();
  // 120 frames are two full durations, so the limits are also checked after the first one ends.
  for (int frame = 0; frame < 120; ++frame) {
    engine.RunFrame(1.0 / 60.0);
    EXPECT_GE(rect->sizeDelta().x, 100);
    EXPECT_LE(rect->sizeDelta().x, 200);
    EXPECT_LE(rect->sizeDelta().y, 300);
  }
}

}  // namespace
