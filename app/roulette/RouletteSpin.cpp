#include "app/roulette/RouletteSpin.hpp"

#include <algorithm>
#include <cmath>

#include "engine/device/Random.hpp"

namespace app {

float RouletteSpin::AngleUnderPointer(float endAngle) {
  // Whole turns counted towards zero, as the wheel's angle grows more negative.
  const float k = std::trunc(endAngle / -360.0f);
  float b = -endAngle - 360.0f * k + 270.0f;
  if (b > 360.0f) b -= 360.0f;
  if (b < 0.0f) b += 360.0f;
  return b;
}

int RouletteSpin::CalculateWinnerId(float endAngle, int count) {
  if (count <= 0) return -1;
  const float sector = 360.0f / static_cast<float>(count);
  const int id = static_cast<int>(AngleUnderPointer(endAngle) / sector);
  // 360 is where sector 0 begins again.
  return std::clamp(id, 0, count) % count;
}

float RouletteSpin::DrawEndAngle(engine::Random& random, int count, int turns) {
  const int n = std::max(1, count);
  const float sector = 360.0f / static_cast<float>(n);
  const int winner = random.Range(0, n);
  // A whole-disc sector has no borders to keep away from.
  const float margin = n == 1 ? 0.0f : std::min(kBorderMargin, sector / 4);
  const float local = static_cast<float>(winner) * sector + margin + random.Value() * (sector - 2 * margin);
  // The end angle a puts `local` under the pointer when 270 − a ≡ local (mod 360).
  float r = std::fmod(270.0f - local, 360.0f);
  if (r < 0) r += 360.0f;
  return r - 360.0f * static_cast<float>(turns);
}

}  // namespace app
