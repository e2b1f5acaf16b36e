/*
 * These tests drive a floating ball through a real engine, one frame of 1/60 s at a time, and read
 * the outcome from its transform, its tweens and the animator's two side booleans. A test builds
 * the ball with its settings already in place, lets time pass, then acts on it by a direct call, a
 * broadcast message or a change of active state. Many checks depend on timing, so run lengths are
 * chosen to fall just before or just after a known event. Tests that go through several cases
 * share one engine and, for the most part, destroy the ball between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/ball/BallMove.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/AnimationClip.hpp"
#include "engine/render/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"

namespace {

using app::BallMove;
using engine::Vector3;

const Vector3 kStart{1, 2, 0};

// A floating ball: its BallMove comes to life with the settings `configure`
// gives it, beside an animator that receives "Left" and "Right".
class BallMoveTest : public ::testing::Test {
 protected:
  template <typename Configure>
  BallMove* Make(Configure configure, bool withAnimator = true) {
    // The scope stays open until Make returns, so `configure` can still set the delay or the auto
    // start before the ball comes to life.
    engine::Scene::BuildScope scope(e.scene());
    object = e.scene().CreateObject("_moving");
    object->transform()->SetPosition(kStart);
    animator = object->AddComponent<engine::Animator>();
    animator->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle"));
    move = object->AddComponent<BallMove>();
    // The Animator component exists either way and only the reference is left unset, so Left() and
    // Right() stay usable without it.
    if (withAnimator) move->_animator = engine::Ref<engine::Animator>(animator);
    configure(*move);
    return move;
  }
  BallMove* Make() {
    return Make([](BallMove&) {});
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 0.1 s gives 6.5, cut to 6 frames, and 1.0 / 60
    // gives exactly one. Plain truncation could lose a frame to floating-point error.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) e.RunFrame(1.0 / 60.0);
  }
  Vector3 position() const { return object->transform()->position(); }
  bool Left() const { return animator->GetBool("Left"); }
  bool Right() const { return animator->GetBool("Right"); }
  std::size_t liveTweens() { return e.Subsystem<engine::TweenManager>().activeCount(); }

  engine::Engine e;
  engine::GameObject* object = nullptr;
  engine::Animator* animator = nullptr;
  BallMove* move = nullptr;
};

TEST_F(BallMoveTest, ItStartsByItselfOnlyWithAnAnimatorToTell) {
  for (const bool withAnimator : {true, false}) {
    Make([](BallMove&) {}, withAnimator);
    Run(0.1);
    EXPECT_EQ(move->playing(), withAnimator) << "with animator: " << withAnimator;
  }
}

TEST_F(BallMoveTest, StartingAgainOrRestartingDuringTheDelayBuildsOneSetOfLoops) {
  struct Case {
    const char* name;
    void (*act)(BallMove&);
  };
  const Case cases[] = {
      {"StartAnim twice", [](BallMove& m) { m.StartAnim(); }},
      {"Stop and StartAnim during the delay",
       [](BallMove& m) {
         m.Stop();
         m.StartAnim();
       }},
  };
  for (const Case& c : cases) {
    Make([](BallMove& m) { m._delay = 0.5f; });
    Run(0.2);
    // At 0.2 s of a 0.5 s delay the ball already counts as playing, though its loops are not built
    // yet. That makes the count below a baseline without them.
    ASSERT_TRUE(move->playing());
    const std::size_t before = liveTweens();
    c.act(*move);
    // A restart at 0.2 s begins a new delay that ends by 0.7 s, so at 1.2 s the loops must exist.
    // A second set would push the count past two.
    Run(1.0);
    EXPECT_EQ(liveTweens(), before + 2) << c.name << ": one vertical and one sideways loop";
    EXPECT_TRUE(move->verticalLoop().IsPlaying()) << c.name;
    move->Stop();
    e.Subsystem<engine::TweenManager>().KillAll();
    e.scene().Destroy(object);
    Run(0.1);
  }
}

TEST_F(BallMoveTest, StopWhileIdleTouchesNothing) {
  Make([](BallMove& m) { m._autoStart = false; });
  Run(0.1);
  // A scale other than one is needed here, because stopping a playing ball sets the scale to one
  // and an idle stop that did the same would otherwise go unnoticed.
  object->transform()->SetLocalScale({1.3f, 1.3f, 1.3f});
  animator->SetBool("Left", true);
  move->Stop();
  EXPECT_EQ(object->transform()->localScale(), Vector3(1.3f, 1.3f, 1.3f));
  EXPECT_TRUE(Left()) << "the booleans are not touched";
  EXPECT_FALSE(move->playing());
}

TEST_F(BallMoveTest, TheFloatStaysWithinItsBoundsAndReachesThem) {
  struct Case {
    bool twoSided;
    float minX, maxX, minY, maxY;
  };
  const float ax = 0.3f, ay = 0.5f;
  // With the start at (1, 2), the one-sided float spans x 1 to 1.3 and y 2 to 2.5, the two-sided
  // one x 0.7 to 1.3 and y 1.5 to 2.5.
  const Case cases[] = {
      {false, kStart.x, kStart.x + ax, kStart.y, kStart.y + ay},
      {true, kStart.x - ax, kStart.x + ax, kStart.y - ay, kStart.y + ay},
  };
  for (const Case& c : cases) {
    Make([&](BallMove& m) {
      m._twoSided = c.twoSided;
      m._amplitude = {ax, ay};
      m._duration = 1;
    });
    // Each low starts at the largest float and each high at its negative, so the first frame
    // replaces them all.
    float lowX = std::numeric_limits<float>::max(), highX = -lowX, lowY = lowX, highY = -lowX;
    for (int frame = 0; frame < 8 * 60; ++frame) {
      e.RunFrame(1.0 / 60.0);
      lowX = std::min(lowX, position().x);
      highX = std::max(highX, position().x);
      lowY = std::min(lowY, position().y);
      highY = std::max(highY, position().y);
      ASSERT_EQ(position().z, kStart.z);
    }
    // Overshoot is allowed only rounding error, while reaching a bound gets the looser 0.02, since
    // a frame need not land exactly on a turning point.
    const float eps = 1e-4f;
    EXPECT_GE(lowX, c.minX - eps) << "two sided: " << c.twoSided;
    EXPECT_LE(highX, c.maxX + eps) << "two sided: " << c.twoSided;
    EXPECT_GE(lowY, c.minY - eps) << "two sided: " << c.twoSided;
    EXPECT_LE(highY, c.maxY + eps) << "two sided: " << c.twoSided;
    EXPECT_NEAR(lowX, c.minX, 0.02f) << "two sided: " << c.twoSided;
    EXPECT_NEAR(highX, c.maxX, 0.02f) << "two sided: " << c.twoSided;
    EXPECT_NEAR(lowY, c.minY, 0.02f) << "two sided: " << c.twoSided;
    EXPECT_NEAR(highY, c.maxY, 0.02f) << "two sided: " << c.twoSided;
    move->Stop();
    e.scene().Destroy(object);
    Run(0.1);
  }
}

TEST_F(BallMoveTest, TheSidewaysLegsAreShorterSoThePathDrifts) {
  Make([](BallMove& m) {
    m._twoSided = true;
    m._duration = 2;
  });
  Run(0.1);
  // A cycle is one leg out and one back: 2 × 2 = 4 s vertically and 0.8 × 2 × 2 = 3.2 s sideways,
  // so both start a cycle together only every 16 s. The comparison is in doubles, and a 0.8 kept
  // as a float would fail it.
  EXPECT_DOUBLE_EQ(move->verticalLoop().Duration(false), 4.0);
  EXPECT_DOUBLE_EQ(move->sidewaysLoop().Duration(false), 3.2);
}

TEST_F(BallMoveTest, ZeroAmplitudeWithScaleOnlySwellsAndNeverSetsASide) {
  Make([](BallMove& m) {
    m._amplitude = {0, 0};
    m._withScale = true;
    m._maxScale = 1.4f;
    m._duration = 1;
  });
  float largest = 1;
  // Ten seconds reach well past the moments when sides would switch with these 0.8 s legs: 2 s for
  // the right and 0.8 + 3 = 3.8 s for the left.
  for (int frame = 0; frame < 10 * 60; ++frame) {
    e.RunFrame(1.0 / 60.0);
    ASSERT_EQ(position(), kStart);
    ASSERT_FALSE(Left() || Right()) << "at frame " << frame;
    largest = std::max(largest, object->transform()->localScale().x);
  }
  EXPECT_NEAR(largest, 1.4f, 0.01f);
}

TEST_F(BallMoveTest, TheSidesSwitchTwoAndThreeSecondsAfterTheirLegs) {
  // Sideways legs of 0.8 × 3 = 2.4 s: "Right" 2 s after the start, "Left" 3 s
  // after the first leg ends (at 5.4 s).
  Make();
  Run(1.9);
  EXPECT_FALSE(Left() || Right());
  Run(0.2);
  EXPECT_TRUE(Right());
  EXPECT_FALSE(Left());
  Run(3.2);  // 5.3 s
  EXPECT_TRUE(Right());
  // Now at 5.5 s, just past the switch at 5.4 s. The change to one side must also clear the other.
  Run(0.2);
  EXPECT_TRUE(Left());
  EXPECT_FALSE(Right());
}

TEST_F(BallMoveTest, StopClearsTheSidesButAChangeAlreadyScheduledStillHappens) {
  Make();
  Run(1.0);
  move->Stop();
  EXPECT_FALSE(Left() || Right());
  // This brings the clock to 2.2 s, past the 2 s mark where "Right" is due. Stop resets the
  // booleans but does not cancel a pending change, so a caller can see a side set on a stopped
  // ball.
  Run(1.2);
  EXPECT_TRUE(Right()) << "scheduled when the first leg ended, before the stop";
}

TEST_F(BallMoveTest, StopLeavesScaleOneWhereTheBallIsAndOnlyReturnBringsItBack) {
  Make([](BallMove& m) {
    m._withScale = true;
    m._maxScale = 1.5f;
    m._amplitude = {0.4f, 0.6f};
  });
  Run(1.3);
  const Vector3 stoppedAt = position();
  // Without a real displacement, the later checks that the ball stays put and then returns would
  // prove nothing.
  ASSERT_NE(stoppedAt, kStart);
  move->Stop();
  EXPECT_EQ(object->transform()->localScale(), Vector3::One()) << "at once, exactly";
  Run(1.0);
  EXPECT_EQ(position(), stoppedAt);
  EXPECT_EQ(object->transform()->localScale(), Vector3::One());
  EXPECT_FALSE(move->verticalLoop().IsActive());
  EXPECT_FALSE(move->sidewaysLoop().IsActive());

  move->Return();
  Run(0.5);
  EXPECT_NE(position(), kStart) << "the way back takes a second";
  // 1.05 s in total, slightly more than the one second the return takes.
  Run(0.55);
  EXPECT_NEAR(position().x, kStart.x, 1e-5f);
  EXPECT_NEAR(position().y, kStart.y, 1e-5f);
}

TEST_F(BallMoveTest, BecomingInactiveStopsTheFloatAndActiveAgainRestartsIt) {
  Make();
  Run(0.5);
  object->SetActive(false);
  // Checked with no frame in between: deactivation must stop the float immediately, whereas the
  // restart below is given a few frames.
  EXPECT_FALSE(move->playing());
  EXPECT_EQ(object->transform()->localScale(), Vector3::One());
  object->SetActive(true);
  Run(0.1);
  EXPECT_TRUE(move->playing());
  EXPECT_TRUE(move->verticalLoop().IsPlaying());
}

// Reaches the ball through the messenger, as a dialog opening or closing over the tool would, with
// no call on the ball itself.
void Cover(bool covered) {
  app::library::Messenger::Broadcast(covered ? app::Messages::TOOL_COVERED : app::Messages::TOOL_UNCOVERED);
}

TEST_F(BallMoveTest, CoveredTheFloatAndItsLeanHoldAndUncoveredTheyGoOnFromThere) {
  Make([](BallMove& m) {
    m._withScale = true;
    m._maxScale = 1.2f;
  });
  Run(1.3);
  const Vector3 heldAt = position(), heldScale = object->transform()->localScale();
  const double heldTime = move->verticalLoop().Elapsed();
  Cover(true);
  EXPECT_TRUE(move->covered());
  EXPECT_EQ(animator->speed, 0) << "the lean holds as well";
  // From 1.3 s to 7.3 s, beyond the 5.4 s at which "Left" would otherwise be set.
  Run(6);  // past every side change the float would have made
  EXPECT_EQ(position(), heldAt);
  EXPECT_EQ(object->transform()->localScale(), heldScale);
  EXPECT_FALSE(Left()) << "no new side while covered";
  EXPECT_TRUE(move->playing()) << "held, not stopped";

  Cover(false);
  EXPECT_EQ(animator->speed, 1);
  Run(1.0 / 60);
  // Only the single frame since uncovering may be added; the six covered seconds must not count.
  EXPECT_NEAR(move->verticalLoop().Elapsed(), heldTime + 1.0 / 60, 1e-6);
  const Vector3 step = position() - heldAt;
  // The dot product is the squared length, so 1e-4 limits the step to 0.01 units.
  EXPECT_LT(step.Dot(step), 1e-4f) << "on from where it was";
  Run(1);
  EXPECT_NE(position(), heldAt);
}

TEST_F(BallMoveTest, ADriftStartedOrWaitingUnderADialogBuildsItsLoopsHeld) {
  // The cover comes either before StartAnim or 0.2 s into the 0.5 s delay. In both cases the delay
  // still runs out under the dialog, and the loops are then built but paused: active, not playing.
  for (const bool coveredDuringDelay : {false, true}) {
    Make([](BallMove& m) {
      m._delay = 0.5f;
      m._autoStart = false;
    });
    Run(0.1);
    if (!coveredDuringDelay) Cover(true);
    move->StartAnim();
    Run(0.2);
    if (coveredDuringDelay) Cover(true);
    Run(1);
    EXPECT_TRUE(move->verticalLoop().IsActive()) << "covered during the delay: " << coveredDuringDelay;
    EXPECT_FALSE(move->verticalLoop().IsPlaying()) << "covered during the delay: " << coveredDuringDelay;
    EXPECT_EQ(position(), kStart) << "covered during the delay: " << coveredDuringDelay;
    Cover(false);
    Run(0.5);
    EXPECT_NE(position(), kStart) << "covered during the delay: " << coveredDuringDelay;
    move->Stop();
    e.scene().Destroy(object);
    Run(0.1);
  }
}

TEST_F(BallMoveTest, AStopUnderADialogGivesTheAnimatorBackItsSpeed) {
  Make();
  Run(0.5);
  Cover(true);
  move->Stop();
  EXPECT_EQ(animator->speed, 1) << "whoever plays the ball next (a shake's reveal) must see it move";
  // The tool is still covered here, so the new float must pick up that state without another
  // message.
  move->StartAnim();
  Run(0.1);
  EXPECT_EQ(animator->speed, 0) << "a float started again under the dialog holds again";
  Cover(false);
  EXPECT_EQ(animator->speed, 1);
}

TEST_F(BallMoveTest, DisableByClickStopsTheFloatOnAClick) {
  Make();
  auto* button = object->AddComponent<engine::Button>();
  move->DisableByClick();
  Run(0.5);
  // Invoking the event stands in for a click. The component ends up disabled, not merely stopped.
  button->onClick.Invoke();
  EXPECT_FALSE(move->enabled());
  EXPECT_FALSE(move->playing());
}

}  // namespace
