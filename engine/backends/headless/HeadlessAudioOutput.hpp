#pragma once
#include <vector>

#include "engine/audio/NullAudioOutput.hpp"

namespace engine {

// The headless backend's sound: the null output's frame-paced mix, so a run
// is the same every time, with the latest frame's samples readable for tests.
class HeadlessAudioOutput : public NullAudioOutput {
 public:
  // Interleaved stereo of the latest Pump.
  const std::vector<float>& lastFrame() const { return rendered(); }
  double renderedSeconds() const { return static_cast<double>(renderedFrames()) / 44100.0; }
};

}  // namespace engine
