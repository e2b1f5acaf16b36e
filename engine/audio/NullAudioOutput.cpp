#include "engine/audio/NullAudioOutput.hpp"

#include <cmath>

#include "engine/audio/MixerCore.hpp"

namespace engine {

void NullAudioOutput::Pump(double seconds) {
  if (!core_ || !(seconds > 0)) return;
  // A stalled debugger must not turn into minutes of audio in one frame.
  const double wanted = std::fmin(seconds, 0.25) * core_->sampleRate() + carry_;
  const auto frames = static_cast<int>(std::floor(wanted + 1e-9));
  carry_ = wanted - frames;
  buffer_.resize(static_cast<std::size_t>(frames) * 2);
  core_->Render(buffer_.data(), frames);
  renderedFrames_ += frames;
}

}  // namespace engine
