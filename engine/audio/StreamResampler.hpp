#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Converts mono audio between sample rates piece by piece, as it arrives,
// giving exactly what Resampler::Convert gives for the whole: each output
// sample is made as soon as the two input samples around it are in, and the
// last few, which depend on where the input ends, at Finish. For raising
// the rate, or lowering it to no less than half.
class StreamResampler {
 public:
  StreamResampler(int fromRate, int toRate);

  // Appends to `out` every output sample that `samples` completes.
  void Push(const float* samples, std::size_t count, std::vector<float>& out);
  // Appends the rest once the input has ended; the resampler is then spent.
  void Finish(std::vector<float>& out);

 private:
  double Position(std::size_t outIndex) const { return static_cast<double>(outIndex) * step_; }
  float Sample(std::size_t inIndex) const { return kept_[inIndex - keptStart_]; }

  int fromRate_;
  int toRate_;
  bool passThrough_;
  double step_;
  std::size_t received_ = 0;  // input samples so far
  std::size_t made_ = 0;      // output samples so far
  // Input from keptStart_ on: what the outputs not yet made still need.
  std::vector<float> kept_;
  std::size_t keptStart_ = 0;
};

}  // namespace engine
