/*
 * Compares EvaluateEase with tabulated values for the named eases, then runs the rules that hold
 * for each of them over the full list: exact ends, clamping, no jump in the middle and a name that
 * parses back to the same ease. The tables feed the loops, so an ease missing from them goes
 * untested there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.hpp"

using engine::Ease;

namespace {

// One check: the ease at progress t, 0 to 1, should give expected, which may leave that range, as
// InBack does with -0.0876975 at 0.5.
struct Spot {
  Ease ease;
  double t;
  double expected;
};

// Reference values of the standard curves at points where they are known in
// closed form (powers of two, sin 30°, the bounce's second arc...).
const std::vector<Spot> kSpots = {
    {Ease::Linear, 0.3, 0.3},
    {Ease::InSine, 0.5, 0.2928932188},      {Ease::OutSine, 0.5, 0.7071067812},
    {Ease::InOutSine, 0.5, 0.5},            {Ease::InOutSine, 0.25, 0.1464466094},
    {Ease::InQuad, 0.5, 0.25},              {Ease::OutQuad, 0.5, 0.75},
    {Ease::InOutQuad, 0.25, 0.125},         {Ease::InOutQuad, 0.75, 0.875},
    {Ease::InCubic, 0.5, 0.125},            {Ease::OutCubic, 0.5, 0.875},
    {Ease::InOutCubic, 0.25, 0.0625},       {Ease::InQuart, 0.5, 0.0625},
    {Ease::OutQuart, 0.5, 0.9375},          {Ease::InOutQuart, 0.25, 0.03125},
    {Ease::InQuint, 0.5, 0.03125},          {Ease::OutQuint, 0.5, 0.96875},
    {Ease::InOutQuint, 0.75, 0.984375},     {Ease::InExpo, 0.5, 0.03125},
    {Ease::OutExpo, 0.5, 0.96875},          {Ease::InOutExpo, 0.25, 0.015625},
    {Ease::InCirc, 0.5, 0.1339745962},      {Ease::OutCirc, 0.5, 0.8660254038},
    {Ease::InOutCirc, 0.25, 0.0669872981},  {Ease::InBack, 0.5, -0.0876975},
    {Ease::OutBack, 0.5, 1.0876975},        {Ease::InOutBack, 0.5, 0.5},
    {Ease::InElastic, 0.5, -0.015625},      {Ease::OutElastic, 0.5, 1.015625},
    {Ease::InOutElastic, 0.5, 0.5},         {Ease::InBounce, 0.5, 0.234375},
    {Ease::OutBounce, 0.5, 0.765625},       {Ease::InOutBounce, 0.25, 0.1171875},
};

const std::vector<Ease> kAll = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,     Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// The table is rounded to ten decimals, so 1e-9 leaves room for that rounding. InBounce at 0.5 is
// 1 - OutBounce(0.5) = 1 - 0.765625 = 0.234375.
TEST(EaseTest, SpotValuesOfTheNamedEases) {
  for (const Spot& s : kSpots)
    EXPECT_NEAR(engine::EvaluateEase(s.ease, s.t), s.expected, 1e-9)
        << engine::EaseName(s.ease) << " at " << s.t;
}

// The ends are compared exactly because 2^-10, which the plain InExpo formula gives at 0, would
// leave a small step. At the seam InOutCirc is about 3.2e-5 away from 0.5 on either side, a gap of
// 6.3e-5 that just fits the 1e-4 bound.
TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsOutside) {
  for (Ease ease : kAll) {
    const auto name = engine::EaseName(ease);
    EXPECT_EQ(engine::EvaluateEase(ease, 0), 0.0) << name;
    EXPECT_EQ(engine::EvaluateEase(ease, 1), 1.0) << name;
    EXPECT_EQ(engine::EvaluateEase(ease, -0.5), 0.0) << name;
    EXPECT_EQ(engine::EvaluateEase(ease, 7), 1.0) << name;
    // Continuous at the seam of the piecewise InOut forms (InOutCirc stands
    // vertical there, hence the loose bound).
    EXPECT_NEAR(engine::EvaluateEase(ease, 0.5 - 1e-9), engine::EvaluateEase(ease, 0.5 + 1e-9), 1e-4) << name;
  }
}

// At 0.5 with overshoot 0 the back term drops out: 1 - 0.5^3 = 0.875. At 0.8 an overshoot of 3
// gives 1.088, against about 1.046 by default.
TEST(EaseTest, BackOvershootIsAdjustable) {
  EXPECT_NEAR(engine::EvaluateEase(Ease::OutBack, 0.5, 0), 0.875, 1e-12) << "no overshoot is OutCubic";
  EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.8, 3), engine::EvaluateEase(Ease::OutBack, 0.8));
}

// Parsing is case-sensitive and reports failure through an empty optional rather than falling back
// to some ease.
TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (Ease ease : kAll) EXPECT_EQ(engine::ParseEase(engine::EaseName(ease)), ease);
  EXPECT_FALSE(engine::ParseEase("inoutsine").has_value());
  EXPECT_FALSE(engine::ParseEase("").has_value());
}

}  // namespace
