/*
 * Allocates a clip's whole sample buffer as silence, sized by the clamped channel count: 100
 * frames of 6 channels hold 200 samples.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int frequency, bool live)
    : name_(std::move(name)),
      frames_(frames),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(frequency),
      live_(live),
      samples_(frames * static_cast<std::size_t>(channels_), 0.0f) {}

}  // namespace engine
