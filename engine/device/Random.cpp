#include "engine/device/Random.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {
// Value() draws one of kSteps + 1 evenly spaced floats, 0 and 1 included; 2^24
// steps are exact in a float's 24-bit significand.
constexpr std::uint32_t kSteps = 1u << 24;
}  // namespace

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

Random Random::Stream(std::uint64_t stream) const {
  Random other(seed_);
  other.engine_ = pcg32(seed_, stream);
  return other;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - std::int64_t{minInclusive});
  // pcg32's bounded draw rejects the biased tail instead of taking a remainder.
  return static_cast<int>(std::int64_t{minInclusive} + std::int64_t{engine_(span)});
}

float Random::Value() { return static_cast<float>(engine_(kSteps + 1)) / static_cast<float>(kSteps); }

float Random::Range(float min, float max) {
  // std::lerp gives exactly `max` at 1 (a + (b - a) * t may overshoot or fall short).
  const float value = std::lerp(min, max, Value());
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

Random Random::FromEntropy() {
  std::random_device device;
  const std::uint64_t high = device();
  return Random((high << 32) | device());
}

}  // namespace engine
