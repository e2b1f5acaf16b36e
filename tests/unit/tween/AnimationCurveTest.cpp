/*
 * Evaluates keyframe curves at single times and compares them with hand-worked values, then edits
 * the keys and finally hands a curve to a tween as its ease. Between two keys the curve is a cubic
 * Hermite segment; outside the keys the nearest end value is held.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TweenFixture.hpp"
#include "engine/tween/AnimationCurve.hpp"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

TEST(AnimationCurveTest, HermiteSegmentsFollowValuesAndTangents) {
  struct Case {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
  };
  const AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Leaves 0 with slope 2, arrives at 1 flat, over two seconds.
  const AnimationCurve steep{{0, 0, 0, 2}, {2, 1, 0, 0}};
  const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 30);
  const AnimationCurve three{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}};
  // For the steep curve at 0.5 the segment is a quarter through, and the slope 2 is scaled by the
  // segment's 2 s: 0.140625 * 4 + 0.15625 = 0.71875. Without that scaling the result would be too
  // low.
  for (const Case& c : {
           Case{"flat tangents: smoothstep at the middle", flat, 0.5f, 0.5f},
           Case{"flat tangents: smoothstep at a quarter", flat, 0.25f, 0.15625f},
           Case{"steep start, half way", steep, 1.0f, 1.0f},
           Case{"steep start, a quarter", steep, 0.5f, 0.71875f},
           Case{"a line is a line", line, 2.5f, 25.0f},
           Case{"second segment of three keys", three, 1.5f, 0.5f},
           Case{"before the first key: held", line, -4.0f, 10.0f},
           Case{"after the last key: held", line, 9.0f, 30.0f},
           Case{"exactly on a key", three, 1.0f, 1.0f},
       }) {
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.what;
  }
}

TEST(AnimationCurveTest, AnInfiniteTangentHoldsTheEarlierValue) {
  const float inf = std::numeric_limits<float>::infinity();
  // The fourth field is the slope leaving the key, so the infinite one makes a step: 2 right up to
  // the next key, then 5.
  const AnimationCurve step{{0, 2, 0, inf}, {1, 5, 0, 0}};
  EXPECT_EQ(step.Evaluate(0.99f), 2.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysStayOrderedAndAKeyAtTheSameTimeReplacesTheOld) {
  AnimationCurve curve;
  EXPECT_EQ(curve.Evaluate(0.5f), 0.0f) << "no keys";
  curve.AddKey({1, 3});
  EXPECT_EQ(curve.Evaluate(-1), 3.0f) << "one key: constant";
  curve.AddKey({0, 1});
  curve.AddKey({1, 4});
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.keys()[0].time, 0.0f);
  EXPECT_EQ(curve.keys()[1].value, 4.0f);
  // NaN compares false with every number, so such a key would have no place in the time order.
  curve.AddKey({std::numeric_limits<float>::quiet_NaN(), 9});
  EXPECT_EQ(curve.keys().size(), 2u) << "a key without a time is dropped";
}

class CurveEaseTest : public engine_test::TweenFixture {};

TEST_F(CurveEaseTest, ACurveEasesATweenOverItsWholeLength) {
  // Drawn over 0..2 seconds of curve time; it still spans the 1 s tween.
  FloatTo(10, 1).SetEase(AnimationCurve{{0, 0, 0, 0}, {2, 1, 0, 0}});
  Frames(30);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  // 45 of 60 frames put the curve at 1.5 of its 2 s: 3 * 0.5625 - 2 * 0.421875 = 0.84375.
  Frames(15);
  EXPECT_NEAR(value, 10 * 0.84375f, 1e-4f) << "smoothstep at 3/4";
  Frames(15);
  EXPECT_EQ(value, 10.0f);
}

}  // namespace
