#pragma once
#include <vector>

namespace engine {

// Converts interleaved audio between sample rates, once, when a clip loads, so
// that playing it at its own speed needs no interpolation at all.
class Resampler {
 public:
  static std::vector<float> Convert(const std::vector<float>& samples, int channels, int fromRate, int toRate);
};

}  // namespace engine
