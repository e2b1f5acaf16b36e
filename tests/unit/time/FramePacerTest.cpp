/*
 * Checks how long the loop may wait before its next frame, and the motion marks that describe a
 * frame. The FramePacer tests are plain arithmetic on three flags and up to three rates; the
 * FrameMotionTest cases run real tweens and read the busy and idle marks from the engine's clock.
 */
#include <gtest/gtest.h>

#include "../tween/TweenFixture.hpp"
#include "engine/time/FramePacer.hpp"

namespace {

using engine::FramePacer;

TEST(FramePacerTest, OnlyIdleLoopsAndStillScreensSlowDown) {
  struct Case {
    const char* what;
    FramePacer::Frame frame;
    double interval;
  };
  const FramePacer pacer(60);
  // The first flag wins over the others and gives the full rate. Without it the second gives the
  // idle rate, whatever the third says. The third matters only when both are false: set, it means
  // the full rate, and clear, the still rate.
  for (const Case& c : {
           Case{"a still screen, nothing drawn", {false, false, false}, 1.0 / 5},
           Case{"a loop moved what is not drawn", {false, true, false}, 1.0 / 20},
           Case{"only the float moved", {false, true, true}, 1.0 / 20},
           Case{"a throw beside the float", {true, true, true}, 1.0 / 60},
           Case{"input on a still screen", {true, false, false}, 1.0 / 60},
           Case{"a change nobody explained", {false, false, true}, 1.0 / 60},
       }) {
    EXPECT_DOUBLE_EQ(pacer.NextInterval(c.frame), c.interval) << c.what;
  }
}

TEST(FramePacerTest, RatesStayPositiveAndTheIdleRateNeverExceedsTheFullOne) {
  EXPECT_DOUBLE_EQ(FramePacer(0, 30).fullInterval(), 1.0);
  EXPECT_DOUBLE_EQ(FramePacer(20, 30).idleInterval(), 1.0 / 20);
  EXPECT_DOUBLE_EQ(FramePacer(60, -5).idleInterval(), 1.0);
  EXPECT_DOUBLE_EQ(FramePacer(60, 30, 0).stillInterval(), 1.0);
  // The still rate of 15 is cut to the idle rate of 8.
  EXPECT_DOUBLE_EQ(FramePacer(60, 8, 15).stillInterval(), 1.0 / 8) << "never above the idle rate";
  // The idle rate of 30 is first cut to 3, and the default still rate then to that.
  EXPECT_DOUBLE_EQ(FramePacer(3, 30).stillInterval(), 1.0 / 3) << "nor above the full rate";
  EXPECT_DOUBLE_EQ(FramePacer(15).idleInterval(), 1.0 / 15) << "a slow target rate caps the default idle one";
  EXPECT_DOUBLE_EQ(FramePacer(15).stillInterval(), 1.0 / 5);
}

// What a frame's tweens tell the pacing: endless loops are idle motion, a
// tween that ends is busy, and the marks last one frame.
class FrameMotionTest : public engine_test::TweenFixture {};

TEST_F(FrameMotionTest, EndlessLoopsAreIdleAndEndingTweensBusy) {
  Frames(1);
  EXPECT_FALSE(engine.clock().busyMotion());
  EXPECT_FALSE(engine.clock().idleMotion());

  // The move inside would end by itself and so count as busy; within an endless sequence it must
  // not.
  tweens.NewSequence().Append(tweens.MoveY(transform, 1, 2)).SetLoops(-1, engine::LoopType::Yoyo);
  Frames(2);
  EXPECT_TRUE(engine.clock().idleMotion());
  EXPECT_FALSE(engine.clock().busyMotion()) << "the steps inside an endless loop are part of it";

  FloatTo(1, 0.1);
  Frames(1);
  EXPECT_TRUE(engine.clock().busyMotion());
  Frames(10);  // the short tween is over; the loop goes on
  EXPECT_FALSE(engine.clock().busyMotion());
  EXPECT_TRUE(engine.clock().idleMotion());

  tweens.KillAll();
  Frames(1);
  EXPECT_FALSE(engine.clock().idleMotion());
}

}  // namespace
