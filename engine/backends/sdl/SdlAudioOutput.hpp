#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/NullAudioOutput.hpp"

namespace engine {

// The mixer rendered in SDL's audio callback. The main thread only queues
// commands; the callback drains them and renders, never waiting on it. When
// no device opens, the mixer is rendered and dropped on the main thread so
// sources still play, end and report their position.
//
// Suspended, the device is closed: SDL's audio thread goes on waking for
// every buffer even while a device is paused, which cost a silent app more
// than everything else it does at rest. Resumed, it is opened again before
// the command that wanted it is queued, so that sound starts from its first
// sample. It begins suspended, with SDL's audio not even started: a session
// that plays nothing neither opens nor closes a device. Both happen on the
// main thread: SDL does not guard two devices (this one and the microphone)
// opening or closing from two threads at once.
class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override { Close(); }
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Open(MixerCore& core) override;
  void Pump(double seconds) override;
  void Close() override;
  void Suspend() override;
  void Resume() override;

  bool deviceOpen() const { return device_ != 0; }
  // Whether the mixer is rendered on the main thread because no device would open.
  bool fallingBack() const { return failed_; }

 private:
  static void Callback(void* userdata, std::uint8_t* stream, int length);
  bool OpenDevice();
  void CloseDevice();
  // From here on the mixer is rendered on the main thread; said once, with why.
  void FallBack(const std::string& why);

  MixerCore* core_ = nullptr;
  std::uint32_t device_ = 0;
  bool initialized_ = false;
  bool failed_ = false;
  bool announced_ = false;  // the driver is named once, at the first opening
  NullAudioOutput fallback_;  // when no device opens
};

}  // namespace engine
