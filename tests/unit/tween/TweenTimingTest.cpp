/*
 * Plays tweens in a headless frame loop and compares their values and callbacks with results
 * worked out by hand. The fixture supplies the engine, the float `value` and the helpers; each
 * test makes a tween, steps it with `Frames` and then reads what its setter wrote. A frame is 1/60
 * s, so 60 frames are one second and 15 a quarter of a one-second leg. Values on the way are
 * compared within a tolerance, while end values are mostly compared exactly, because a finished
 * tween must land on its end value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "TweenFixture.hpp"

using engine::Ease;
using engine::LoopType;

namespace {

class TweenTimingTest : public engine_test::TweenFixture {};

// The expected curve, computed apart from the engine: 0.25 gives about 0.146 and 0.5 gives 0.5. It
// is symmetric, so what is left at 1 - t equals what was covered at t; the yoyo case below relies
// on that.
double InOutSine(double t) { return -(std::cos(std::numbers::pi * t) - 1) / 2; }

TEST_F(TweenTimingTest, AnInOutSineLegIsHalfWayAtItsMidpointAndEndsExactly) {
  auto tween = FloatTo(10, 1).SetEase(Ease::InOutSine);
  Frames(15);
  EXPECT_NEAR(value, 10 * InOutSine(0.25), 1e-4);
  Frames(15);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  EXPECT_TRUE(tween.IsPlaying());
  Frames(30);
  EXPECT_EQ(value, 10.0f) << "ends on the end value, not near it";
  EXPECT_FALSE(tween.IsActive()) << "a finished tween is gone";
}

TEST_F(TweenTimingTest, TheDefaultEaseIsOutQuad) {
  FloatTo(10, 1);
  Frames(30);
  EXPECT_NEAR(value, 7.5f, 1e-4f);
}

TEST_F(TweenTimingTest, ItEndsInTheFrameItsTimeRunsOut) {
  // 90 frames of 1/60 s add up to 1.5 s only up to rounding.
  int completedAt = -1;
  // The callback stores the frame number, so a tween ending one frame late through rounding would
  // give 91 and fail, though its final value would be the same.
  FloatTo(1, 1.5).OnComplete([&] { completedAt = static_cast<int>(engine.clock().frameCount()); });
  Frames(100);
  EXPECT_EQ(completedAt, 90);
}

TEST_F(TweenTimingTest, LoopsPlayBackAndForthRestartOrAddUp) {
  struct Sample {
    double time;
    float expected;
  };
  struct Case {
    const char* what;
    LoopType type;
    int loops;
    Ease ease;
    std::vector<Sample> samples;
  };
  // About 1.46, the value a quarter into a forward leg. A quarter into the way back it is 10 - s,
  // about 8.54.
  const float s = 10 * static_cast<float>(InOutSine(0.25));
  for (const Case& c : {
           Case{"yoyo: the third leg plays forwards again, like the first",
                LoopType::Yoyo, 3, Ease::InOutSine,
                {{0.25, s}, {1.0, 10}, {1.25, 10 - s}, {1.5, 5}, {2.0, 0}, {2.25, s}, {2.5, 5}, {3.0, 10}, {3.5, 10}}},
           Case{"yoyo with an even count ends at the start", LoopType::Yoyo, 2, Ease::Linear,
                {{0.5, 5}, {1.5, 5}, {1.75, 2.5f}, {2.0, 0}, {2.5, 0}}},
           Case{"restart jumps back to the start", LoopType::Restart, 2, Ease::Linear,
                {{0.5, 5}, {1.25, 2.5f}, {2.0, 10}}},
           Case{"incremental goes on from the end", LoopType::Incremental, 3, Ease::Linear,
                {{0.5, 5}, {1.5, 15}, {2.5, 25}, {3.0, 30}}},
       }) {
    // A new engine for each case starts the frame count at zero, so sample times can be turned
    // straight into frame numbers.
    engine::Engine local;
    auto& manager = local.Subsystem<engine::TweenManager>();
    float v = 0;
    int steps = 0, completes = 0;
    manager.To<float>([&] { return v; }, [&](const float& x) { v = x; }, 10, 1)
        .SetEase(c.ease)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // Samples must be in rising time order, since frames only run forwards. 1.25 s becomes frame
    // 75; the added 0.5 rounds to the nearest frame instead of cutting down. Samples after the
    // last loop, such as 3.5 s for three loops, check that the value stays put.
    for (const Sample& sample : c.samples) {
      while (local.clock().frameCount() < static_cast<std::uint64_t>(sample.time * 60 + 0.5)) local.RunFrame(kFrame);
      EXPECT_NEAR(v, sample.expected, 1e-4f) << c.what << ", at " << sample.time << " s";
    }
    // The last loop counts as a step too, so three loops give three steps and one completion.
    EXPECT_EQ(steps, c.loops) << c.what;
    EXPECT_EQ(completes, 1) << c.what;
  }
}

TEST_F(TweenTimingTest, ADelayWaitsAndTheStartValueIsReadWhenItEnds) {
  int starts = 0;
  // The delay of 0.5 s is 30 frames. After 29 the tween has not started, so the 4 written then is
  // what it reads as its start on the 30th; half of the remaining 6 on top of 4 gives 7.
  FloatTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5).OnStart([&] { ++starts; });
  Frames(29);
  value = 4;  // moved by someone else during the delay
  EXPECT_EQ(starts, 0);
  Frames(1);
  EXPECT_EQ(starts, 1);
  Frames(30);
  EXPECT_NEAR(value, 7.0f, 1e-4f) << "half way from 4 to 10";
  // Runs 30 frames beyond the end as well, to show that OnStart does not fire a second time.
  Frames(60);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTimingTest, AnUnscaledTweenRunsWhileTheTimeScaleIsZero) {
  float scaled = 0, unscaled = 0;
  FloatTo(scaled, 10, 1).SetEase(Ease::Linear);
  auto real = FloatTo(unscaled, 10, 1).SetEase(Ease::Linear).SetUnscaled();
  // Both tweens exist before the scale changes, so the same 30 frames give 0 s to the scaled one
  // and 0.5 s to the other.
  engine.clock().SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 5.0f, 1e-4f);
  engine.clock().SetTimeScale(2);
  // 15 frames are 0.25 s of real time: 0.5 s at double speed for the scaled tween, and 0.75 s in
  // total for the unscaled one.
  Frames(15);
  EXPECT_NEAR(scaled, 5.0f, 1e-4f) << "scaled time runs double now";
  EXPECT_NEAR(unscaled, 7.5f, 1e-4f);
  EXPECT_NEAR(real.Elapsed(), 0.75, 1e-6);
}

TEST_F(TweenTimingTest, RelativeAndFromTweens) {
  value = 3;
  // The 4 is a distance here, not a target: the end is 3 + 4.
  FloatTo(4, 1).SetRelative();
  Frames(60);
  EXPECT_EQ(value, 7.0f) << "by 4 from 3";

  value = 10;
  // From turns the tween round: it starts at 2 and runs to the 10 that `value` held when it was
  // made. The start is written by the call itself, before a frame has run.
  FloatTo(2, 1).SetEase(Ease::Linear).From();
  EXPECT_EQ(value, 2.0f) << "shows the from value at once";
  Frames(30);
  EXPECT_NEAR(value, 6.0f, 1e-4f);
  Frames(30);
  EXPECT_EQ(value, 10.0f) << "back to where it was";

  FloatTo(5, 1).SetEase(Ease::Linear).From(true);
  EXPECT_EQ(value, 15.0f) << "relative from: 10 + 5";
}

TEST_F(TweenTimingTest, ColoursAndVectorsMoveComponentByComponent) {
  engine::Color color{1, 0, 0, 1};
  engine::Vector2 point{0, 10};
  tweens.To<engine::Color>([&] { return color; }, [&](const engine::Color& c) { color = c; }, {0, 1, 0.5f, 0}, 1)
      .SetEase(Ease::Linear);
  tweens.To<engine::Vector2>([&] { return point; }, [&](const engine::Vector2& p) { point = p; }, {4, 0}, 1)
      .SetEase(Ease::Linear);
  // A quarter of the way: red and alpha fall from 1 to 0.75, blue rises to a quarter of 0.5, and y
  // falls from 10 to 7.5.
  Frames(15);
  EXPECT_NEAR(color.r, 0.75f, 1e-4f);
  EXPECT_NEAR(color.g, 0.25f, 1e-4f);
  EXPECT_NEAR(color.b, 0.125f, 1e-4f);
  EXPECT_NEAR(color.a, 0.75f, 1e-4f);
  EXPECT_NEAR(point.x, 1.0f, 1e-4f);
  EXPECT_NEAR(point.y, 7.5f, 1e-4f);
  Frames(45);
  EXPECT_EQ(color, engine::Color(0, 1, 0.5f, 0));
  EXPECT_EQ(point, engine::Vector2(4, 0));
}

TEST_F(TweenTimingTest, AZeroLengthTweenSetsItsValueInTheFrameItIsMade) {
  int completes = 0;
  FloatTo(8, 0).OnComplete([&] { ++completes; });
  Frames(1);
  EXPECT_EQ(value, 8.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTimingTest, EveryLoopOfNoLengthCompletesAStep) {
  int steps = 0, completes = 0;
  // A loop without length takes no time, so all three pass within one frame, yet each still
  // reports its step.
  FloatTo(8, 0).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  Frames(1);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTimingTest, AnEndlessLoopOfNoLengthPlaysOnce) {
  int completes = 0;
  // -1 loops without end. With no length, no amount of time would use the loops up, so the tween
  // plays a single leg and completes instead of spinning within the frame.
  FloatTo(8, 0).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Frames(3);
  EXPECT_EQ(value, 8.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTimingTest, StrayNumbersNeitherCrashNorRewind) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  float a = 0, b = 0, c = 0;
  FloatTo(a, 3, nan);  // no length: the end at once
  // A delay that is not a number counts as none: after 30 frames `b` is already half way.
  FloatTo(b, 1, 1).SetEase(Ease::Linear).SetDelay(nan);
  FloatTo(c, 1, 1).SetTimeScale(nan);  // held
  transform->SetLocalPosition({1, 1, 1});
  // The shake lasts 0.5 s, exactly the 30 frames run below, and must put the transform back at (1,
  // 1, 1) despite its huge arguments.
  auto shake = tweens.ShakePosition(transform, 0.5, {1, 1, 1}, 1000000000, 1e9f);
  Frames(30);
  EXPECT_EQ(a, 3.0f);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  EXPECT_EQ(c, 0.0f);
  tweens.Step(nan, -1);
  EXPECT_NEAR(b, 0.5f, 1e-4f) << "a broken step moves nothing back";
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(transform->localPosition(), engine::Vector3(1, 1, 1));
}

TEST_F(TweenTimingTest, ElapsedDurationAndLoopsReadBack) {
  auto tween = FloatTo(1, 0.5).SetLoops(4).SetDelay(0.25).SetAutoKill(false);
  // One second less the 0.25 s delay leaves 0.75 s: one whole loop of 0.5 s and 0.25 s of the
  // next. Elapsed(false) and Duration(false) speak of a single loop, and neither duration includes
  // the delay.
  Frames(60);
  EXPECT_NEAR(tween.Elapsed(), 0.75, 1e-6);
  EXPECT_NEAR(tween.Elapsed(false), 0.25, 1e-6);
  EXPECT_EQ(tween.CompletedLoops(), 1);
  EXPECT_DOUBLE_EQ(tween.Duration(), 2.0);
  EXPECT_DOUBLE_EQ(tween.Duration(false), 0.5);
  // Delay and loops take 2.25 s, or 135 frames; 180 have run by now. Without auto-kill the handle
  // stays usable, which Restart below needs.
  Frames(120);
  EXPECT_TRUE(tween.IsActive()) << "kept: auto-kill is off";
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(tween.CompletedLoops(), 4);

  tween.Restart();
  EXPECT_EQ(value, 0.0f) << "restart shows the start again";
  // Restart plays the delay again: 15 frames of waiting, then 15 of the 30 frames in a loop.
  Frames(15 + 15);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_NEAR(value, 0.75f, 1e-4f) << "OutQuad half way through the first loop";
}

TEST_F(TweenTimingTest, AnEndlessTweenCannotBeCompletedButCanBeKilled) {
  auto tween = FloatTo(1, 1).SetLoops(-1);
  Frames(30);
  // An endless tween has no end to jump to, so Complete leaves it playing. Kill(true) still
  // removes it.
  tween.Complete();
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_TRUE(std::isinf(tween.Duration()));
  tween.Kill(true);
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
