#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The named eases: each maps the time fraction t in [0, 1] to the value
// fraction, 0 at t = 0 and 1 at t = 1 (Back and Elastic overshoot between).
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr double kDefaultBackOvershoot = 1.70158;

// `overshoot` only shapes the Back family.
double EvaluateEase(Ease ease, double t, double overshoot = kDefaultBackOvershoot);

// "InOutSine" <-> Ease::InOutSine, for eases named in scene data.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
