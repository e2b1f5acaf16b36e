/*
 * Resamples mono input that arrives in pieces, keeping only the tail that later outputs still
 * read. Push makes each output whose two neighbours are in, and Finish makes the rest by holding
 * the last sample. Both work out positions from the running output count, so piece sizes do not
 * change the result.
 */
#include "engine/audio/StreamResampler.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

StreamResampler::StreamResampler(int fromRate, int toRate)
    : fromRate_(fromRate),
      toRate_(toRate),
      passThrough_(fromRate == toRate || fromRate <= 0 || toRate <= 0),
      step_(passThrough_ ? 1.0 : static_cast<double>(fromRate) / toRate) {}

void StreamResampler::Push(const float* samples, std::size_t count, std::vector<float>& out) {
  if (!samples || count == 0) return;
  if (passThrough_) {
    out.insert(out.end(), samples, samples + count);
    return;
  }
  kept_.insert(kept_.end(), samples, samples + count);
  received_ += count;
  // The same arithmetic as the whole-clip conversion, so the two agree to the bit.
  for (;;) {
    const double at = Position(made_);
    const auto i = static_cast<std::size_t>(at);
    // Going from 22050 to 44100 Hz, 3 samples give outputs 0 to 3; output 4, at 2.0, would need
    // sample 3 and waits.
    if (i + 1 >= received_) break;
    const float a = Sample(i);
    const float b = Sample(i + 1);
    out.push_back(static_cast<float>(a + (b - a) * (at - static_cast<double>(i))));
    ++made_;
  }
  // Drop the input no later output reaches back to.
  const std::size_t needed = std::min(static_cast<std::size_t>(Position(made_)), received_ - 1);
  // The newest sample stays even when the next position lies past it, because Finish still reads
  // it.
  if (needed > keptStart_) {
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(needed - keptStart_));
    keptStart_ = needed;
  }
}

void StreamResampler::Finish(std::vector<float>& out) {
  if (passThrough_ || received_ == 0) return;
  const auto total = static_cast<std::size_t>(std::llround(static_cast<double>(received_) * toRate_ / fromRate_));
  const std::size_t last = received_ - 1;
  for (; made_ < total; ++made_) {
    const double at = Position(made_);
    const std::size_t i = std::min(static_cast<std::size_t>(at), last);
    const std::size_t j = i + 1 < received_ ? i + 1 : last;
    const float a = Sample(i);
    const float b = Sample(j);
    out.push_back(static_cast<float>(a + (b - a) * (at - static_cast<double>(i))));
  }
  kept_.clear();
}

}  // namespace engine
