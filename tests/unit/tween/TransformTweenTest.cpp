/*
 * Runs move, rotate, scale and shake tweens on a real Transform and checks the pose part way and
 * at the end. Values on the way are compared with a tolerance, while several end values are
 * compared exactly, because a finished tween has to land on the requested value and not on a
 * rounded one. The rotation tests read both the raw angles, which keep whole turns, and the angles
 * folded into [0, 360).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.hpp"
#include "engine/device/Random.hpp"

using engine::Ease;
using engine::RotateMode;
using engine::Vector3;

namespace {

class TransformTweenTest : public engine_test::TweenFixture {};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(TransformTweenTest, ABeyond360TurnTravelsTheWholeDifferenceAndKeepsTheRawAngle) {
  // The wheel: from its angle read in [0, 360) to -2156 over 5 s.
  tweens.Rotate(transform, {0, 0, -2156}, 5, RotateMode::Beyond360).SetEase(Ease::Linear);
  RunTo(2.5);
  EXPECT_NEAR(transform->rawLocalEulerAngles().z, -1078.0f, 1e-3f);
  RunTo(5);
  EXPECT_EQ(transform->rawLocalEulerAngles().z, -2156.0f);
  // -2156 plus six turns of 360 is 4.
  EXPECT_NEAR(transform->localEulerAngles().z, 4.0f, 1e-3f);

  // The next spin starts from the angle read in [0, 360), 4, not from -2156.
  tweens.Rotate(transform, {0, 0, -2000}, 5, RotateMode::Beyond360).SetEase(Ease::Linear);
  RunTo(5 + 2.5);
  // Starting from the raw -2156 instead would give -2078 here.
  EXPECT_NEAR(transform->rawLocalEulerAngles().z, (4.0f - 2000.0f) / 2, 1e-3f);
}

TEST_F(TransformTweenTest, ACoinSpinEndsOnItsRestingFaceAfterWholeTurns) {
  engine::GameObject* parent = engine.scene().CreateObject("Game");
  object->SetParent(parent, false);
  transform->SetLocalEulerAngles({70, 0, 0});
  // x goes from 70 to 1510, four whole turns, and y makes one, so the folded pose is the one it
  // began with. The ease is left open as only the end is checked.
  tweens.Rotate(transform, {4 * 360 + 70, 360, 0}, 2, RotateMode::Beyond360);
  RunTo(2);
  const Vector3 raw = transform->rawLocalEulerAngles();
  EXPECT_EQ(raw.x, 1510.0f);
  EXPECT_EQ(raw.y, 360.0f);
  ExpectNear(transform->localEulerAngles(), {70, 0, 0}, 1e-3f, "at rest again");
}

TEST_F(TransformTweenTest, TheShortestWayCrossesZeroInsteadOfGoingRound) {
  transform->SetLocalEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is 20 degrees forward, through 0: a quarter is 355, three
  // quarters 365, read as 5. Going down through the numbers would pass 265 at the first check.
  tweens.LocalRotate(transform, {0, 0, 10}, 1).SetEase(Ease::Linear);
  RunTo(0.25);
  EXPECT_NEAR(transform->localEulerAngles().z, 355.0f, 1e-2f);
  RunTo(0.75);
  EXPECT_NEAR(transform->localEulerAngles().z, 5.0f, 1e-2f);
  RunTo(1);
  EXPECT_EQ(transform->rawLocalEulerAngles().z, 10.0f) << "the end angles exactly as asked";

  // At once, as the answer panel is put aside: no slerp rounding on the way.
  tweens.LocalRotate(transform, {0, 0, -60}, 0);
  Frames(1);
  EXPECT_EQ(transform->rawLocalEulerAngles(), Vector3(0, 0, -60));
}

TEST_F(TransformTweenTest, MovesOfSeparateAxesRunSideBySide) {
  transform->SetPosition({0, 0, 5});
  // Each tween writes its own axis; writing the whole position would undo the other's progress.
  tweens.MoveX(transform, 2, 1).SetEase(Ease::Linear);
  tweens.MoveY(transform, 4, 2).SetEase(Ease::Linear);
  RunTo(1);
  ExpectNear(transform->position(), {2, 2, 5}, 1e-4f, "x done, y half way");
  RunTo(2);
  EXPECT_EQ(transform->position(), Vector3(2, 4, 5));
}

TEST_F(TransformTweenTest, WorldAndLocalMovesAndScalesUnderAParent) {
  engine::GameObject* parent = engine.scene().CreateObject("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  object->SetParent(parent, false);
  // The object starts at world x 10 through its parent, so half way is 11, and world 12 at the end
  // is local 2.
  tweens.Move(transform, {12, 1, 0}, 1).SetEase(Ease::Linear);
  tweens.Scale(transform, 2.0f, 1).SetEase(Ease::Linear);
  RunTo(0.5);
  ExpectNear(transform->position(), {11, 0.5f, 0}, 1e-4f, "world half way");
  ExpectNear(transform->localScale(), {1.5f, 1.5f, 1.5f}, 1e-4f, "uniform scale half way");
  RunTo(1);
  ExpectNear(transform->localPosition(), {2, 1, 0}, 1e-4f, "the same place seen from the parent");
  EXPECT_EQ(transform->localScale(), Vector3(2, 2, 2));

  tweens.LocalMove(transform, {0, 0, 0}, 1).SetEase(Ease::Linear);
  RunTo(2);
  EXPECT_EQ(transform->localPosition(), Vector3(0, 0, 0));
}

// The ball's shake: 1.5 s, strength (1.7, 1, 0), vibrato 6, randomness 30,
// no snapping, no fade-out, linear.
std::vector<Vector3> ShakePath(std::uint64_t seed) {
  // A fresh engine per call leaves the seed as the one thing that differs between two paths.
  engine::Engine local;
  local.SetRandom(std::make_unique<engine::Random>(seed));
  auto* t = local.scene().CreateObject("Ball")->transform();
  t->SetLocalPosition({1, 2, 3});
  local.Subsystem<engine::TweenManager>()
      .ShakePosition(t, 1.5, {1.7f, 1, 0}, 6, 30, false, false)
      .SetEase(Ease::Linear);
  std::vector<Vector3> path;
  // The shake takes 90 frames; the ten after it show that the object stays put. path[i] is the
  // position after frame i + 1.
  for (int i = 0; i < 100; ++i) {
    local.RunFrame(1.0 / 60.0);
    path.push_back(t->localPosition());
  }
  return path;
}

TEST_F(TransformTweenTest, AShakeStaysWithinItsStrengthAndEndsExactlyAtItsStartPoint) {
  const std::vector<Vector3> path = ShakePath(7);
  float reachX = 0, reachY = 0;
  for (int frame = 0; frame < 89; ++frame) {
    const Vector3 offset = path[frame] - Vector3{1, 2, 3};
    EXPECT_LE(std::fabs(offset.x), 1.7f + 1e-4f);
    EXPECT_LE(std::fabs(offset.y), 1.0f + 1e-4f);
    EXPECT_EQ(path[frame].z, 3.0f) << "no strength on z: no move on z";
    reachX = std::max(reachX, std::fabs(offset.x));
    reachY = std::max(reachY, std::fabs(offset.y));
  }
  // The bounds alone would also pass for an object that does not move.
  EXPECT_GT(reachX + reachY, 1.0f) << "it does shake";
  EXPECT_EQ(path[89], Vector3(1, 2, 3)) << "frame 90, at 1.5 s: exactly the start point";
  EXPECT_EQ(path[99], Vector3(1, 2, 3));

  EXPECT_EQ(ShakePath(7), path) << "the engine's seeded random source: the same shake again";
  EXPECT_NE(ShakePath(8), path);
}

TEST_F(TransformTweenTest, AFadingShakeCalmsDownTowardsTheEnd) {
  transform->SetLocalPosition({0, 0, 0});
  tweens.ShakePosition(transform, 1, {1, 1, 1}, 20, 90, false, true).SetEase(Ease::Linear);
  float early = 0, late = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    const float reach = transform->localPosition().Magnitude();
    // The farthest reach in a window is compared, since a single frame may catch even a strong
    // shake near its centre.
    if (frame <= 20) early = std::max(early, reach);
    if (frame > 45) late = std::max(late, reach);
  }
  EXPECT_LT(late, early);
  EXPECT_EQ(transform->localPosition(), Vector3(0, 0, 0));
}

TEST_F(TransformTweenTest, SnappingKeepsWholeUnits) {
  transform->SetLocalPosition({5, 5, 0});
  tweens.ShakePosition(transform, 1, {3, 3, 0}, 10, 90, true, false);
  // 30 of 60 frames, so positions are checked in mid-shake. The start of (5, 5) is whole, so whole
  // steps from it stay whole.
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    const Vector3 p = transform->localPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
}

}  // namespace
