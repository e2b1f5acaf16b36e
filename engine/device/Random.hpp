#pragma once
#include <cstdint>
#include <pcg_random.hpp>

namespace engine {

// The app's one seedable random source (PCG32). The same seed gives the same
// draws on every machine, which is what `--seed` and the tests rely on.
class Random {
 public:
  explicit Random(std::uint64_t seed);

  void Seed(std::uint64_t seed);

  // A whole number in [minInclusive, maxExclusive), every value equally likely.
  // An empty range (max <= min) gives min rather than failing, so callers such as
  // "pick one of `count` items" need no special case for count 0.
  int Range(int minInclusive, int maxExclusive);
  // A number in [min, max], both ends included.
  float Range(float min, float max);
  // A number in [0, 1], both ends included.
  float Value();

  static Random FromEntropy();

  // A generator of the same seed on a stream of its own: what it draws never
  // moves this one on, so decoration can be random without changing results.
  Random Stream(std::uint64_t stream) const;

 private:
  std::uint64_t seed_;
  pcg32 engine_;
};

}  // namespace engine
