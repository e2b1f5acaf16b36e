#include "app/random_number/InclusiveDraw.hpp"

#include <cstdint>
#include <limits>

#include "engine/device/Random.hpp"

namespace app {
namespace {

constexpr std::int64_t kHalfWord = std::int64_t{1} << 16;

// 32 uniform bits from two draws the source can make (its bound is an int).
std::uint32_t Word(engine::Random& random) {
  const auto high = static_cast<std::uint32_t>(random.Range(0, static_cast<int>(kHalfWord)));
  const auto low = static_cast<std::uint32_t>(random.Range(0, static_cast<int>(kHalfWord)));
  return (high << 16) | low;
}

}  // namespace

int InclusiveDraw::Draw(engine::Random& random, int min, int max) {
  if (max <= min) return min;
  const std::int64_t width = std::int64_t{max} - std::int64_t{min} + 1;
  if (width <= std::numeric_limits<int>::max())
    return static_cast<int>(std::int64_t{min} + random.Range(0, static_cast<int>(width)));
  // Wider than an int can bound (more than half of all 32-bit values): draw
  // whole words and refuse those past the last full multiple of the width,
  // which is what keeps every value equally likely.
  const std::int64_t words = std::int64_t{1} << 32;
  const std::int64_t accepted = words - words % width;
  std::int64_t word = Word(random);
  while (word >= accepted) word = Word(random);
  return static_cast<int>(std::int64_t{min} + word % width);
}

}  // namespace app
