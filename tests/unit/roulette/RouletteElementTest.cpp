#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/roulette/RouletteElement.hpp"

namespace {

using app::RouletteElement;

// The label's rect, placed and turned as a sector places its label, must lie
// inside that sector: within the rim and between its two borders, for every
// wheel size, or a long text would spill onto its neighbours.
TEST(RouletteElementTest, TheLabelsRectStaysInsideItsSectorForOneToTenSectors) {
  constexpr float kHeight = 900;
  constexpr float kPi = std::numbers::pi_v<float>;
  for (int n = 1; n <= 10; ++n) {
    const float fill = 1.0f / static_cast<float>(n);
    const engine::Vector2 size = RouletteElement::LabelSize(fill, n, kHeight);
    EXPECT_GT(size.x, 0.2f * kHeight) << n << " sectors leave room for a word";
    EXPECT_GT(size.y, 0.05f * kHeight) << n;
    const float r = kHeight / RouletteElement::kLabelRadiusDivisor;
    const float middle = kPi * fill;
    const float turn = middle + (n <= RouletteElement::kMaxAcrossCount ? kPi / 2 : 0.0f);
    const engine::Vector2 centre{r * std::cos(middle), r * std::sin(middle)};
    const engine::Vector2 along{std::cos(turn), std::sin(turn)}, up{-std::sin(turn), std::cos(turn)};
    for (float sx : {-0.5f, 0.5f}) {
      for (float sy : {-0.5f, 0.5f}) {
        const engine::Vector2 p = centre + along * (sx * size.x) + up * (sy * size.y);
        EXPECT_LE(p.Magnitude(), kHeight / 2) << n << " sectors: a corner passes the rim";
        if (n == 1) continue;
        float angle = std::atan2(p.y, p.x);
        if (angle < -kPi / 2) angle += 2 * kPi;  // the wedge of a half turn reaches to 180°
        EXPECT_GE(angle, 0.0f) << n << " sectors: a corner crosses the first border";
        EXPECT_LE(angle, 2 * kPi * fill) << n << " sectors: a corner crosses the second border";
      }
    }
  }
}

}  // namespace
