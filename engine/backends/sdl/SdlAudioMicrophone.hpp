#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/LoopRecorder.hpp"
#include "engine/audio/Microphone.hpp"

namespace engine {

// SDL's capture devices. The capture callback writes straight into the
// recording clip; a device that is refused or sends nothing leaves the
// recording position at 0, and nothing ever waits for it. SDL's audio is
// started when the devices are first asked for, not when the app starts:
// most sessions never listen.
class SdlAudioMicrophone : public Microphone {
 public:
  SdlAudioMicrophone() = default;
  ~SdlAudioMicrophone() override;
  SdlAudioMicrophone(const SdlAudioMicrophone&) = delete;
  SdlAudioMicrophone& operator=(const SdlAudioMicrophone&) = delete;

  std::vector<std::string> Devices() const override;
  std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int seconds, int frequency) override;
  void End(const std::string& device) override;
  bool IsRecording(const std::string& device) const override;
  int GetPosition(const std::string& device) const override;

 private:
  static void Callback(void* userdata, std::uint8_t* stream, int length);
  void CloseDevice();
  // Starts SDL's audio once; false (said once) when it cannot start.
  bool Initialize() const;

  // Started by the first question, which may be a const one (Devices).
  mutable bool initialized_ = false;
  mutable bool failed_ = false;
  std::uint32_t device_ = 0;
  std::string deviceName_;
  std::unique_ptr<LoopRecorder> recorder_;
};

}  // namespace engine
