/*
 * Stateless helpers for clamping, rounding up and curves. Ceil goes through decimal text and
 * whole-number arithmetic, so that binary float noise cannot push a result up by one.
 */
#include "app/view/MathA.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.hpp"

namespace app {

std::int64_t MathA::Clamp(std::int64_t value, std::int64_t min, std::int64_t max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

std::int64_t MathA::Ceil(float f) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  if (std::isnan(f)) {
    engine::Log::Warning("[MathA] Ceil of NaN; giving 0");
    return 0;
  }
  // Saturates near the 64-bit limits, which also keeps the multiplication below in range.
  if (std::isinf(f) || std::abs(f) >= 9.2e18f) return f > 0 ? kMax : kMin;
  // Seven significant digits, as decimal text: d.dddddde±x.
  char text[32];
  std::snprintf(text, sizeof text, "%.6e", static_cast<double>(f));
  const bool negative = text[0] == '-';
  const char* p = text + (negative ? 1 : 0);
  std::int64_t digits = *p - '0';
  // 12.5 prints as 1.250000e+01, so digits becomes 1250000 and exponent 1 - 6 = -5. Dividing by
  // 100000 gives 12 with a remainder, hence 13.
  for (p += 2; *p >= '0' && *p <= '9'; ++p) digits = digits * 10 + (*p - '0');
  const int exponent = std::atoi(p + 1) - 6;  // value = digits x 10^exponent
  if (exponent >= 0) {
    std::int64_t whole = digits;
    for (int i = 0; i < exponent; ++i) whole *= 10;
    return negative ? -whole : whole;
  }
  // 10^18 is the largest power of ten that fits the divisor. With at most seven digits the value
  // is far below 1 here, so a positive one rounds up to 1 and the others give 0.
  if (exponent < -18) return digits == 0 || negative ? 0 : 1;
  std::int64_t divisor = 1;
  for (int i = 0; i < -exponent; ++i) divisor *= 10;
  const std::int64_t whole = digits / divisor;
  const bool fraction = digits % divisor != 0;
  // Up is towards +infinity: a negative number's fraction is simply dropped.
  return negative ? -whole : whole + (fraction ? 1 : 0);
}

engine::Vector3 MathA::Bezier3(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Blends along both legs, then between the two results, which gives the quadratic curve: it
  // starts at a and ends at c.
  const engine::Vector3 ab = a + (b - a) * t;
  const engine::Vector3 bc = b + (c - b) * t;
  return ab + (bc - ab) * t;
}

}  // namespace app
