/*
 * Changes the sample rate of a whole interleaved clip by stepping through the input at fromRate /
 * toRate and blending the two nearest frames.
 */
#include "engine/audio/Resampler.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

std::vector<float> Resampler::Convert(const std::vector<float>& samples, int channels, int fromRate, int toRate) {
  // Equal rates, or a channel count or rate that is not positive, return the samples unchanged.
  if (fromRate == toRate || channels <= 0 || fromRate <= 0 || toRate <= 0) return samples;
  const std::size_t inFrames = samples.size() / channels;
  if (inFrames == 0) return {};
  const auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * toRate / fromRate));
  std::vector<float> out(outFrames * channels);
  const double step = static_cast<double>(fromRate) / toRate;
  // Linear interpolation; effects are band-limited well below either Nyquist.
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double at = f * step;
    const std::size_t i = std::min(static_cast<std::size_t>(at), inFrames - 1);
    const double frac = at - static_cast<double>(i);
    // The last input frame has no successor, so it is held: 3 frames at 22050 Hz become 6 at 44100
    // Hz, and output 5, at 2.5, blends frame 2 with itself.
    const std::size_t j = i + 1 < inFrames ? i + 1 : inFrames - 1;
    for (int c = 0; c < channels; ++c) {
      const float a = samples[i * channels + c];
      const float b = samples[j * channels + c];
      out[f * channels + c] = static_cast<float>(a + (b - a) * frac);
    }
  }
  return out;
}

}  // namespace engine
