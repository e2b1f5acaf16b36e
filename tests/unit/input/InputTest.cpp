/*
 * Drives Input by hand, without a window or an engine, to pin down what changes at once and what
 * waits for NewFrame(). Touches and keys are states that last over frames, while phases such as
 * Began, and the back key's press, belong to one frame. Pointer events form a separate queue that
 * someone has to take in time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"

namespace {

using engine::TouchPhase;

TEST(InputTest, TouchesGoThroughTheirPhasesAndLeaveAfterTheirEndFrame) {
  engine::Input input;
  input.NewFrame();
  input.TouchDown(0, {10, 10});
  input.TouchDown(3, {50, 50});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.NewFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchMove(0, {20, 15});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The move from (10, 10) to (20, 15) gives (10, 5).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (engine::Vector2{10, 5}));
  input.TouchUp(0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.touchCount(), 2) << "a lifted finger is still listed in its last frame";
  input.NewFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3) << "the others move up the list";
  // Finger 0 has left the list and 3 is still down, so 0 can be given out again.
  EXPECT_EQ(input.FreeFingerId(), 0);
  input.TouchMove(7, {1, 1});  // unknown fingers are ignored
  input.TouchUp(7);
  EXPECT_EQ(input.touchCount(), 1);
}

TEST(InputTest, PointerEventsKeepTheirOrderAndAreDroppedWhenNobodyTakesThem) {
  engine::Input input;
  input.NewFrame();
  input.TouchDown(0, {1, 1});
  input.TouchUp(0);
  input.NewFrame();  // one frame of grace
  auto events = input.TakePointerEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, engine::PointerEvent::Kind::Down);
  EXPECT_EQ(events[1].kind, engine::PointerEvent::Kind::Up);
  input.TouchDown(0, {1, 1});
  input.NewFrame();
  // Untaken events survive one NewFrame() and are dropped by the second.
  input.NewFrame();
  EXPECT_TRUE(input.TakePointerEvents().empty());
}

TEST(InputTest, KeysAndTheBackKeyAreSeenInTheFrameTheyChange) {
  engine::Input input;
  input.NewFrame();
  input.SetKey("back", true);
  EXPECT_TRUE(input.backPressed());
  input.NewFrame();
  // backPressed() is true only in the frame of the press, while GetKey() stays true as long as the
  // key is held.
  EXPECT_FALSE(input.backPressed());
  EXPECT_TRUE(input.GetKey("back"));
}

}  // namespace
