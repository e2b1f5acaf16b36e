#pragma once
#include <cstdint>

#include "engine/math/Vector3.hpp"

namespace app {

// Arithmetic shared by the progress objects and the count chooser.
class MathA {
 public:
  static std::int64_t Clamp(std::int64_t value, std::int64_t min, std::int64_t max);
  // Rounds up after reading the float at 7 significant digits, so float
  // noise just above a whole number stays that number (2.0000001 gives 2).
  static std::int64_t Ceil(float f);
  static engine::Vector3 Bezier3(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, float t);
};

}  // namespace app
