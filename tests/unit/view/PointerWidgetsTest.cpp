/*
 * Feeds touches through the UI fixture and checks what the swipe detector, the toggle and the
 * opaque-pixel button report. A gesture is split into steps: Feed changes the input and a Frame
 * lets the widgets see it before the next step. Listeners append to a vector or count up, so a
 * test notices a missing or a doubled report as well as a wrong one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/view/CrossToggleButton.hpp"
#include "app/view/OpaqueClickButton.hpp"
#include "app/view/SwipeDetector.hpp"
#include "tests/unit/ui/UiFixture.hpp"

namespace {

using Direction = app::SwipeDetector::SwipeDirection;
using ::testing::ElementsAre;

class SwipeTest : public test::UiFixture {
 protected:
  void SetUp() override {
    engine::GameObject* o = engine.scene().CreateObject("Swipe");
    swipe = o->AddComponent<app::SwipeDetector>();
    swipe->OnSwipe.AddListener([this](Direction d) { seen.push_back(d); });
    Frame();
  }
  // A finger from `from` by (dx, dy) screen pixels, lifted there.
  void Swipe(engine::Vector2 delta, int finger = 0) {
    // Down, move and lift each get a frame of their own, so the detector sees the finger at both
    // ends of the path.
    Feed([=](engine::Input& in) { in.TouchDown(finger, {500, 900}); });
    Frame();
    Feed([=](engine::Input& in) { in.TouchMove(finger, engine::Vector2{500, 900} + delta); });
    Frame();
    Feed([=](engine::Input& in) { in.TouchUp(finger); });
    Frame();
    // An idle frame keeps this gesture apart from the next one.
    Frame();
  }
  app::SwipeDetector* swipe = nullptr;
  std::vector<Direction> seen;
};

TEST_F(SwipeTest, TheThresholdIsOnePointFiveWorldUnitsAndStrict) {
  // 1920 px screen, 6.4 units half height: 150 px per unit.
  const float t = swipe->swipeThreshold();
  // 1.5 units × 150 px = 225 px.
  EXPECT_FLOAT_EQ(t, 225);
  struct Case {
    engine::Vector2 delta;
    std::vector<Direction> expected;
  };
  // 226 is one pixel past the threshold. In the third case the 10 pixels of upward drift do not
  // matter, because the longer axis decides.
  for (const Case& c : {Case{{0, 226}, {Direction::Up}}, Case{{0, -226}, {Direction::Down}},
                        Case{{226, 10}, {Direction::Right}}, Case{{-226, 0}, {Direction::Left}},
                        Case{{0, 225}, {}},            // exactly at the threshold: no swipe
                        Case{{300, 300}, {}},          // diagonal with |dx| = |dy|
                        Case{{100, 50}, {}}}) {        // too short
    // The listener adds to the same vector throughout, so each case starts with an empty one.
    seen.clear();
    Swipe(c.delta);
    EXPECT_EQ(seen, c.expected) << c.delta.x << "," << c.delta.y;
  }
}

TEST_F(SwipeTest, OnlyTheFirstFingerIsFollowedAndOnlyOnRelease) {
  Feed([](engine::Input& in) {
    in.TouchDown(0, {500, 900});
    in.TouchDown(1, {100, 100});
  });
  Frame();
  Feed([](engine::Input& in) {
    // Both fingers go well past 225 px, 800 and 400, so distance is not what keeps the second one
    // from being reported.
    in.TouchMove(1, {100, 900});  // the second finger swipes up a long way
    in.TouchMove(0, {500, 1300});
  });
  Frame();
  EXPECT_TRUE(seen.empty()) << "nothing before the lift";
  // The second finger lifts first; this must neither report a swipe nor end the one being
  // followed.
  Feed([](engine::Input& in) { in.TouchUp(1); });
  Frame();
  EXPECT_TRUE(seen.empty());
  Feed([](engine::Input& in) { in.TouchUp(0); });
  Frame();
  EXPECT_THAT(seen, ElementsAre(Direction::Up));
  EXPECT_FLOAT_EQ(swipe->VerticalMove(), 0) << "a judged swipe starts the next one where it ended";
}

class ToggleButtonTest : public test::UiFixture {};

TEST_F(ToggleButtonTest, SettingTheSameValueStillShowsAndTells) {
  engine::Button* button = MakeButton("Mute", {0, 0});
  engine::GameObject* cross = Box("Cross", {0, 0}, {10, 10}, button->gameObject());
  auto* toggle = button->gameObject()->AddComponent<app::CrossToggleButton>();
  toggle->SetCrossObject(cross);
  std::vector<bool> told;
  toggle->OnCheckChanged.AddListener([&](bool v) { told.push_back(v); });
  Frame();
  EXPECT_TRUE(cross->activeSelf()) << "what the scene shows until the first change";
  Tap({0, 0});
  EXPECT_TRUE(toggle->IsChecked());
  // The cross stands for the unchecked state, so checking hides it.
  EXPECT_FALSE(cross->activeSelf());
  // The value is already true, yet the listeners are called a second time.
  toggle->SetIsChecked(true);
  EXPECT_THAT(told, ElementsAre(true, true));
}

TEST_F(ToggleButtonTest, AnOpaqueClickButtonLetsSeeThroughPixelsPass) {
  engine::Button* below = MakeButton("Below", {0, 0}, {300, 300});
  engine::GameObject* o = Box("Round", {0, 0}, {300, 300});
  // The object stays inactive while it is put together, so its components come to life with the
  // image, the sampler and the button all in place.
  o->SetActive(false);
  auto* image = o->AddComponent<engine::Image>();
  image->SetAlphaSampler([](engine::Vector2 uv) { return uv.y > 0.5f ? 0.2f : 1.0f; });  // clear top half
  auto* round = o->AddComponent<engine::Button>();
  o->AddComponent<app::OpaqueClickButton>();
  o->SetActive(true);
  int belowClicks = 0, roundClicks = 0;
  below->onClick.AddListener([&] { ++belowClicks; });
  round->onClick.AddListener([&] { ++roundClicks; });
  Frame();
  // 100 above the centre of a 300 high box is uv.y = 250 / 300 = 0.83, in the clear half; -100 is
  // 0.17, in the opaque half.
  Tap({0, 100});
  Tap({0, -100});
  // Each tap reaches exactly one button: it either passes through or is taken.
  EXPECT_EQ(belowClicks, 1);
  EXPECT_EQ(roundClicks, 1);
}

}  // namespace
