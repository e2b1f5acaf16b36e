/*
 * Sets the engine's input acceleration, runs fixed frames to let time pass, and asks a
 * ShakeDetector whether it is shaken, starts a shake or keeps shaking. Shaken follows the
 * acceleration at once, without a frame in between; the other two also depend on how long ago the
 * last start was taken.
 */
#include <gtest/gtest.h>

#include "app/triggers/ShakeDetector.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using app::ShakeDetector;

constexpr double kFrame = 1.0 / 60.0;

class ShakeDetectorTest : public ::testing::Test {
 protected:
  ShakeDetector* Detector(float threshold = 2, float interval = 0.5f) {
    auto* detector = e.scene().CreateObject("Tool")->AddComponent<ShakeDetector>();
    detector->Configure(threshold, interval);
    return detector;
  }
  // Adds 0.5 before truncating so that a quotient a hair below a whole number does not lose a
  // frame: 0.6 s gives 36 frames.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) e.RunFrame(kFrame);
  }

  engine::Engine e;
};

TEST_F(ShakeDetectorTest, TheThresholdIsOnTheLengthOfTheAccelerationGravityIncluded) {
  ShakeDetector* detector = Detector();
  const struct {
    engine::Vector3 g;
    bool shaken;
  } cases[] = {{{0, 0, 1}, false}, {{0, 0, 1.99f}, false}, {{0, 0, 2}, true},
               {{1.2f, 1.2f, 1.2f}, true}, {{-1.5f, 0, -1.2f}, false}, {{0, -2.5f, 0}, true}};
  // The limit itself counts: length 2 is shaken. (1.2, 1.2, 1.2) reaches about 2.08 though no
  // single axis does, while (-1.5, 0, -1.2) stops at about 1.92.
  for (const auto& c : cases) {
    e.input().SetAcceleration(c.g);
    EXPECT_EQ(detector->Shaken(), c.shaken) << c.g.x << " " << c.g.y << " " << c.g.z;
  }
}

TEST_F(ShakeDetectorTest, StartsComeAtMostOncePerIntervalAndTheShakeGoesOnOnlyAfterIt) {
  ShakeDetector* detector = Detector();
  e.input().SetAcceleration({0, 0, 3});
  EXPECT_FALSE(detector->TakeStart()) << "the run's first interval counts as just after a start";
  EXPECT_FALSE(detector->KeepsShaking());
  Seconds(0.6);
  ASSERT_TRUE(detector->TakeStart());
  EXPECT_FALSE(detector->TakeStart()) << "one start per interval";
  EXPECT_FALSE(detector->KeepsShaking()) << "too soon after the start to count as going on";
  Seconds(0.3);
  EXPECT_FALSE(detector->TakeStart());
  Seconds(0.3);
  EXPECT_TRUE(detector->KeepsShaking());
  e.input().SetAcceleration({0, 0, 1});
  EXPECT_FALSE(detector->KeepsShaking()) << "still is not shaking";
  EXPECT_FALSE(detector->TakeStart());
  e.input().SetAcceleration({0, 0, 3});
  // 0.6 s have passed since the start taken above, and the refused calls in between did not
  // restart the interval.
  EXPECT_TRUE(detector->TakeStart());
}

TEST_F(ShakeDetectorTest, EachToolPacesItsOwnStarts) {
  ShakeDetector* first = Detector();
  ShakeDetector* second = Detector(2, 2);
  Seconds(1);
  e.input().SetAcceleration({0, 0, 3});
  EXPECT_TRUE(first->TakeStart());
  EXPECT_FALSE(second->TakeStart()) << "its own, longer interval";
  Seconds(1.1);
  EXPECT_TRUE(second->TakeStart());
  EXPECT_TRUE(first->TakeStart());
}

}  // namespace
