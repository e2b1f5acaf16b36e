/*
 * Maps a time fraction to a value fraction for each named ease and converts between eases and
 * their names. EvaluateEase settles both ends first, then picks a formula; the power and bounce
 * families go through shared helpers. Both name lookups scan one table, so an ease converts to its
 * name and back only if it has a row there.
 */
#include "engine/tween/Ease.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

// Four parabolas of equal steepness, each reaching 1 where it meets the next, because n is d
// squared. At t = 2 / d the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75 = 1.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Measures t from the middle of this arc, where the value dips to its lowest, 0.75.
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// In, Out and InOut of the power family t^n.
double InPower(double t, int n) { return std::pow(t, n); }
// The In curve turned half way round: for n = 2, t = 0.25 gives 1 - 0.75^2 = 0.4375.
double OutPower(double t, int n) { return 1 - std::pow(1 - t, n); }
// The factor 2^(n - 1) makes the halves meet at 0.5: for n = 3, 4 * 0.5^3 = 0.5.
double InOutPower(double t, int n) {
  return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

// A new ease needs a row here and a higher count; more rows than the stated size do not compile.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

double EvaluateEase(Ease ease, double t, double overshoot) {
  // The ends are exact for every ease, so a finished tween lands on its value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double c1 = overshoot;
  const double c3 = c1 + 1;
  // Used by InOutBack alone; the default overshoot of 1.70158 becomes about 2.595.
  const double c2 = c1 * 1.525;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // At t = 0 this formula gives 2^-10, about 0.001, so the early return above is what makes the
    // start exact.
    case Ease::InExpo: return std::pow(2, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    // Negative until t passes c1 / c3, about 0.63 by default, which is the pull back before the
    // move. Since c3 - c1 is 1, the curve still arrives at 1.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      // A sine wave that repeats every 0.3 of t while its amplitude doubles every 0.1. The offset
      // 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1.
      return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      // At t = 0.5 the sine's argument is -1.125 * c5, a quarter turn back, so both halves give
      // 0.5 there.
      const double c5 = 2 * kPi / 4.5;
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                     : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half plays a whole bounce at double speed and half height: t = 0.25 gives (1 -
    // OutBounce(0.5)) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [value, name] : kNames)
    if (value == ease) return name;
  // An ease without a row is named as the linear one.
  return "Linear";
}

// The match is exact, including case, and an unknown name gives nullopt so that the caller can
// tell it from Linear.
std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& [value, text] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

}  // namespace engine
