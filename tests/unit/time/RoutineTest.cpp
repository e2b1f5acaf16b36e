/*
 * Tests the coroutines that components run on the engine: when they start, what each kind of wait
 * resumes on, and what ends them early. A routine runs at once up to its first wait, so the first
 * entry appears before any frame; the rest needs RunFrame calls. Most tests let routines append to
 * a list of steps and compare it with the expected order. Routines belong to a component, and
 * their life is tied to whether its object is active.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"

using ::testing::ElementsAre;

namespace {

// Has no behaviour of its own; it exists because routines are started on a component.
struct Host : engine::Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  int frame() const { return static_cast<int>(const_cast<engine::Engine&>(engine).clock().frameCount()); }

  engine::Engine engine;
  engine::GameObject* object = engine.scene().CreateObject("Host");
  Host* host = object->AddComponent<Host>();
  std::vector<std::string> steps;
};

// Both references are kept across the wait, so the list and the engine must outlive the routine.
// The frame counts in the entries let a test tell exactly when each part ran.
engine::Routine Waits(std::vector<std::string>& steps, engine::Engine& e, double seconds) {
  steps.push_back("start@" + std::to_string(e.clock().frameCount()));
  co_await engine::Seconds(seconds);
  steps.push_back("resumed@" + std::to_string(e.clock().frameCount()));
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesWhenTheTimeHasPassed) {
  struct Case {
    double seconds;
    const char* resumedAt;
  };
  // Frames are exactly 1/60 s: frame n ends at n/60 s of app time.
  for (const Case& c : {Case{0.5, "resumed@30"}, Case{1.0 / 60.0, "resumed@1"}, Case{0.0, "resumed@1"},
                        Case{1.01, "resumed@61"}}) {
    // A fresh engine for each case keeps the frame count starting at 0, which the expected strings
    // depend on.
    engine::Engine local;
    auto* owner = local.scene().CreateObject("Host")->AddComponent<Host>();
    std::vector<std::string> log;
    owner->StartRoutine(Waits(log, local, c.seconds));
    EXPECT_THAT(log, ElementsAre("start@0")) << c.seconds;
    for (int i = 0; i < 70; ++i) local.RunFrame(1.0 / 60.0);
    EXPECT_THAT(log, ElementsAre("start@0", c.resumedAt)) << "a wait of " << c.seconds << " s";
  }
}

TEST_F(RoutineTest, ScaledWaitsStandStillWhileTimeIsPausedRealWaitsDoNot) {
  auto realWait = [](std::vector<std::string>& s) -> engine::Routine {
    co_await engine::RealSeconds(0.1);
    s.push_back("real");
  };
  host->StartRoutine(Waits(steps, engine, 0.1));
  host->StartRoutine(realWait(steps));
  engine.clock().SetTimeScale(0);
  Frames(20);
  EXPECT_THAT(steps, ElementsAre("start@0", "real"));
  engine.clock().SetTimeScale(1);
  Frames(7);
  // 0.1 s is 6 frames, and none of it passed during the 20 paused ones, so the wait ends on frame
  // 20 + 6 = 26.
  EXPECT_THAT(steps, ElementsAre("start@0", "real", "resumed@26"));
}

TEST_F(RoutineTest, StopsWithoutRunningFurtherWhenItsOwnerIsDeactivatedOrDestroyed) {
  host->StartRoutine(Waits(steps, engine, 0.1));
  Frames(2);
  object->SetActive(false);
  Frames(10);
  object->SetActive(true);
  Frames(10);
  EXPECT_THAT(steps, ElementsAre("start@0")) << "deactivation ends it for good";
  EXPECT_EQ(engine.routines().count(), 0u);

  host->StartRoutine(Waits(steps, engine, 0.1));
  engine.scene().Destroy(object);
  Frames(10);
  // The two entries are the two starts; neither routine reached its resumed line.
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopIt) {
  host->StartRoutine(Waits(steps, engine, 0.05));
  host->SetEnabled(false);
  // 0.05 s is 3 frames, so five are enough for the second entry if the routine still runs.
  Frames(5);
  EXPECT_EQ(steps.size(), 2u);
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
  auto child = [](std::vector<std::string>& s) -> engine::Routine {
    s.push_back("child begins");
    co_await engine::NextFrame();
    s.push_back("child ends");
  };
  // A lambda's captures stay in the lambda object and are not copied into the coroutine. This one
  // captures child by reference, so both locals have to live until the routine has ended.
  auto parent = [&](std::vector<std::string>& s) -> engine::Routine {
    s.push_back("parent begins");
    co_await child(s);
    s.push_back("parent ends");
  };
  host->StartRoutine(parent(steps));
  // The child starts inside the parent's first step, without waiting for a frame. One frame later
  // its end and the parent's remaining part share a step as well.
  EXPECT_THAT(steps, ElementsAre("parent begins", "child begins"));
  Frames(1);
  EXPECT_THAT(steps, ElementsAre("parent begins", "child begins", "child ends", "parent ends"));
}

TEST_F(RoutineTest, StopHandleAndSelfStop) {
  engine::RoutineHandle handle = host->StartRoutine(Waits(steps, engine, 0.5));
  EXPECT_TRUE(engine.routines().IsRunning(handle));
  host->StopRoutine(handle);
  // More than the 30 frames that the wait of 0.5 s would have needed.
  Frames(40);
  EXPECT_THAT(steps, ElementsAre("start@0"));

  // A routine that deactivates its own object mid-step must not be destroyed under its own feet.
  auto selfStopping = [](engine::GameObject* self, std::vector<std::string>& s) -> engine::Routine {
    co_await engine::NextFrame();
    // The step in progress still runs on to its next wait, so the line after this is recorded. The
    // routine is then dropped and not resumed.
    self->SetActive(false);
    s.push_back("after deactivating");
    co_await engine::NextFrame();
    s.push_back("never");
  };
  host->StartRoutine(selfStopping(object, steps));
  Frames(3);
  EXPECT_THAT(steps, ElementsAre("start@0", "after deactivating"));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheFramesOtherSteps) {
  auto endOfFrame = [](std::vector<std::string>& s) -> engine::Routine {
    co_await engine::EndOfFrame();
    s.push_back("end of frame 0");
    co_await engine::EndOfFrame();
    s.push_back("end of frame 1");
  };
  host->StartRoutine(endOfFrame(steps));
  // The second wait begins at the end of this frame and must not be met by the same frame, or both
  // entries would appear together.
  Frames(1);
  EXPECT_THAT(steps, ElementsAre("end of frame 0"));
  Frames(1);
  EXPECT_THAT(steps, ElementsAre("end of frame 0", "end of frame 1"));
}

TEST_F(RoutineTest, AnErrorInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
  auto failing = []() -> engine::Routine {
    co_await engine::NextFrame();
    throw std::runtime_error("broken step");
  };
  host->StartRoutine(failing());
  // Shares the host with the failing routine; its two entries show that the error did not spread
  // to it.
  host->StartRoutine(Waits(steps, engine, 0.05));
  engine::Log::Clear();
  Frames(5);
  EXPECT_EQ(steps.size(), 2u);
  ASSERT_FALSE(engine::Log::Entries().empty());
  EXPECT_EQ(engine::Log::Entries().back().text, "[Routine] stopped by an error: broken step");
}

}  // namespace
