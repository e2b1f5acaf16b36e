#pragma once
#include <vector>

#include "engine/audio/AudioOutput.hpp"

namespace engine {

// Sound that goes nowhere, for a machine or a run without an audio device.
// The mix is still worked out on the main thread, exactly as many frames as
// the frame's length holds (the remainder carries over), and then dropped,
// so sources start, play and end on time and the mixer takes its commands
// just as a device would have it.
class NullAudioOutput : public AudioOutput {
 public:
  void Open(MixerCore& core) override { core_ = &core; }
  void Pump(double seconds) override;
  void Close() override { core_ = nullptr; }

 protected:
  // Interleaved stereo of the latest Pump.
  const std::vector<float>& rendered() const { return buffer_; }
  long long renderedFrames() const { return renderedFrames_; }

 private:
  MixerCore* core_ = nullptr;  // between Open and Close
  double carry_ = 0;
  long long renderedFrames_ = 0;
  std::vector<float> buffer_;
};

}  // namespace engine
