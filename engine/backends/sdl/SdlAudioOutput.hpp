#pragma once
#include <cstdint>

#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/NullAudioOutput.hpp"

namespace engine {

// The mixer rendered in SDL's audio callback. The main thread only queues
// commands; the callback drains them and renders, never waiting on it. When
// no device opens, the mixer is rendered and dropped on the main thread so
// sources still play, end and report their position.
class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override { Close(); }

  void Open(MixerCore& core) override;
  void Pump(double seconds) override;
  void Close() override;

  bool deviceOpen() const { return device_ != 0; }

 private:
  static void Callback(void* userdata, std::uint8_t* stream, int length);

  MixerCore* core_ = nullptr;
  std::uint32_t device_ = 0;
  bool initialized_ = false;
  NullAudioOutput fallback_;  // when no device opens
};

}  // namespace engine
