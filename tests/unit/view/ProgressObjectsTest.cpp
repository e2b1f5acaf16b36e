/*
 * Checks the number helpers first, then components that turn elapsed time or a progress from 0 to
 * 1 into a position, a scale or a width. The movers take their end points in Move or Scale, run by
 * frames, and can also be placed by hand with SetProgress. The bar has no clock in these tests,
 * and the slider is driven by real taps on its button.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/view/GameMovingObject.hpp"
#include "app/view/GameScalingObject.hpp"
#include "app/view/ItemsSlider.hpp"
#include "app/view/MathA.hpp"
#include "app/view/ResizeProgressBar.hpp"
#include "tests/unit/ui/UiFixture.hpp"

namespace {

TEST(MathATest, CeilReadsTheFloatAtSevenDigitsFirst) {
  struct Case {
    float f;
    std::int64_t expected;
  };
  // Seven digits count from the first one that is not zero, so 2.00001 stays above 2 and gives 3,
  // and even 1e-30 gives 1. Negative values go up towards zero: -2.5 gives -2.
  for (const Case& c : {Case{2.0000001f, 2}, Case{2.00001f, 3}, Case{2.5f, 3}, Case{-2.5f, -2}, Case{2.0f, 2},
                        Case{0.0f, 0}, Case{-0.0001f, 0}, Case{0.0001f, 1}, Case{1e-30f, 1}, Case{123456.7f, 123457},
                        Case{1e10f, 10000000000}}) {
    EXPECT_EQ(app::MathA::Ceil(c.f), c.expected) << c.f;
  }
  // Neither value has a 64-bit integer to match, and a plain cast would be undefined; infinity
  // gives the largest integer and NaN gives 0.
  EXPECT_EQ(app::MathA::Ceil(std::numeric_limits<float>::infinity()), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(app::MathA::Ceil(std::nanf("")), 0);
}

TEST(MathATest, ClampAndBezier) {
  EXPECT_EQ(app::MathA::Clamp(15, 0, 10), 10);
  EXPECT_EQ(app::MathA::Clamp(-3, 0, 10), 0);
  EXPECT_EQ(app::MathA::Clamp(4, 0, 10), 4);
  // At t = 0.5 the weights are 1/4, 1/2 and 1/4: x = 0.5 + 0.5 = 1 and y = 2 / 2 = 1.
  const engine::Vector3 mid = app::MathA::Bezier3({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 1);
  EXPECT_FLOAT_EQ(mid.y, 1);
  const engine::Vector3 past = app::MathA::Bezier3({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 7);
  EXPECT_FLOAT_EQ(past.x, 2) << "t is clamped";
}

class ProgressTest : public test::UiFixture {};

TEST_F(ProgressTest, AMoveOfPointSixSecondsArrivesOnItsThirtySixthFrameAndCallsOnce) {
  engine::GameObject* o = engine.scene().CreateObject("Mover");
  auto* mover = o->AddComponent<app::GameMovingObject>();
  int calls = 0;
  Frame();
  mover->Move({0, 0, 0}, {6, 0, 0}, [&](engine::GameObject* who) {
    EXPECT_EQ(who, o);
    ++calls;
  });
  // 0.6 s × 60 = 36 frames, so after 35 the move is one frame short.
  Frames(35);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(o->transform()->position().x, 6);
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(o->transform()->position().x, 6);
  Frames(10);
  EXPECT_EQ(calls, 1);
  // The end points are kept after arrival, so 6 × 0.25 = 1.5.
  mover->SetProgress(0.25f);  // by hand: a quarter of the way
  EXPECT_FLOAT_EQ(o->transform()->position().x, 1.5f);
}

TEST_F(ProgressTest, ABezierMovePassesItsMidpointAndScalesFollowTheSameRule) {
  engine::GameObject* o = engine.scene().CreateObject("Mover");
  auto* mover = o->AddComponent<app::GameMovingObject>();
  auto* scaler = o->AddComponent<app::GameScalingObject>();
  Frame();
  // The second point is the control point that bends the path and the third is the end. Swapped,
  // the midpoint would be (1.25, 0.5) and not (1, 1).
  mover->Move({0, 0, 0}, {1, 2, 0}, engine::Vector3{2, 0, 0}, nullptr);
  // Stopping keeps the path, so SetProgress can still place the object on it.
  mover->Stop();
  mover->SetProgress(0.5f);
  EXPECT_FLOAT_EQ(o->transform()->position().x, 1);
  EXPECT_FLOAT_EQ(o->transform()->position().y, 1);
  scaler->SetDuration(0);
  scaler->Scale({1, 1, 1}, {3, 3, 3}, nullptr);  // no duration: the end at once
  EXPECT_FLOAT_EQ(o->transform()->localScale().x, 3);
  EXPECT_FALSE(scaler->active());
}

TEST_F(ProgressTest, ALeftFixedBarShrinksTowardsItsLeftEdge) {
  engine::GameObject* bar = Box("Bar", {0, 0}, {200, 20});
  bar->SetActive(false);  // set up before it comes to life, as a template is
  engine::GameObject* fill = Box("Fill", {0, 0}, {200, 20}, bar);
  auto* progress = bar->AddComponent<app::ResizeProgressBar>();
  progress->SetImages(bar->AddComponent<engine::Image>(), fill->AddComponent<engine::Image>());
  bar->SetActive(true);
  progress->SetProgress(0.25f);
  EXPECT_FLOAT_EQ(Rect(fill)->sizeDelta().x, 50);
  // A quarter of 200 is 50 wide. With its left edge at -100, the fill's centre has to move to -100
  // + 25 = -75.
  EXPECT_FLOAT_EQ(Rect(fill)->localPosition().x, -75);
  EXPECT_FLOAT_EQ(Rect(fill)->GetWorldCorners()[0].x, 540 - 100) << "the left edge stays";
  progress->SetProgress(7);
  EXPECT_FLOAT_EQ(Rect(fill)->sizeDelta().x, 200) << "clamped to full";
}

TEST_F(ProgressTest, ClickingTheSliderButtonTwiceTurnsTheItemsBackFromWhereTheyAre) {
  engine::Button* button = MakeButton("More", {0, 0});
  engine::GameObject* item = Box("Item", {0, 300}, {100, 100});
  auto* slider = button->gameObject()->AddComponent<app::ItemsSlider>();
  slider->SetButton(button);
  // The item's place, 300 above the button, becomes its expanded position.
  slider->SetItems({Rect(item)});
  std::vector<bool> changes;
  slider->OnExpandChanged.AddListener([&](bool e) { changes.push_back(e); });
  Frame();
  EXPECT_FLOAT_EQ(Rect(item)->anchoredPosition().y, 0) << "collapsed onto the button";
  // The whole travel takes 12 frames, so the second tap catches the item on its way out.
  Tap({0, 0});  // expand: two frames of 1/60 of a 0.2 s travel
  const float out = Rect(item)->anchoredPosition().y;
  EXPECT_GT(out, 0);
  EXPECT_LT(out, 300);
  Tap({0, 0});  // collapse from there
  Frames(2);
  // The item turns round where it is; a jump to the far end first would put it above `out`.
  EXPECT_LT(Rect(item)->anchoredPosition().y, out);
  Frames(30);
  EXPECT_FLOAT_EQ(Rect(item)->anchoredPosition().y, 0);
  EXPECT_THAT(changes, ::testing::ElementsAre(true, false));
  // With `false` there is no travel: the item is in place before another frame runs.
  slider->SetExpanded(true, false);
  EXPECT_FLOAT_EQ(Rect(item)->anchoredPosition().y, 300);
}

}  // namespace
