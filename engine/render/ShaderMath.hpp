#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Color.hpp"

namespace engine {

// The small pieces software shaders are made of, shared so that every
// shader eases and turns colours the same way.

// 0 below `edge0`, 1 above `edge1`, a smooth S between (edges may be reversed).
inline float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Rotates the hue by `turn` of a full circle (a cheap YIQ rotation); alpha kept.
inline Color ShiftHue(const Color& c, float turn) {
  const float a = turn * 6.2831853f, cs = std::cos(a), sn = std::sin(a);
  const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  const float i = 0.596f * c.r - 0.274f * c.g - 0.322f * c.b;
  const float q = 0.211f * c.r - 0.523f * c.g + 0.312f * c.b;
  const float i2 = i * cs - q * sn, q2 = i * sn + q * cs;
  return {y + 0.956f * i2 + 0.621f * q2, y - 0.272f * i2 - 0.647f * q2, y - 1.106f * i2 + 1.703f * q2, c.a};
}

}  // namespace engine
