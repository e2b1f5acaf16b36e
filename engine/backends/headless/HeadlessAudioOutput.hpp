#pragma once
#include <vector>

#include "engine/audio/AudioOutput.hpp"

namespace engine {

// Renders the mixer on the main thread, exactly as many frames as the frame's
// length holds (the remainder carries over), so a run is the same every time.
// The latest frame's samples stay readable for tests.
class HeadlessAudioOutput : public AudioOutput {
 public:
  void Open(MixerCore& core) override { core_ = &core; }
  void Pump(double seconds) override;
  void Close() override { core_ = nullptr; }

  // Interleaved stereo of the latest Pump.
  const std::vector<float>& lastFrame() const { return buffer_; }
  double renderedSeconds() const { return renderedFrames_ / 44100.0; }

 private:
  MixerCore* core_ = nullptr;  // between Open and Close
  double carry_ = 0;
  long long renderedFrames_ = 0;
  std::vector<float> buffer_;
};

}  // namespace engine
