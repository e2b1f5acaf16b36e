/*
 * Records through an SDL capture device whose callback, on SDL's audio thread, writes into the
 * recorder that Start created. The callback uses the recorder without checking it, so the device
 * must be closed before the recorder is replaced or freed; Start, End and the destructor keep that
 * order. The queries read the position from the same recorder.
 */
#include "engine/backends/sdl/SdlAudioMicrophone.hpp"

#include <SDL.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/base/Log.hpp"

namespace engine {

SdlAudioMicrophone::~SdlAudioMicrophone() {
  CloseDevice();
  if (initialized_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioMicrophone::Initialize() const {
  // A failure is remembered as well, so later calls neither try again nor repeat the warning.
  if (initialized_ || failed_) return initialized_;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("[SdlAudioMicrophone] no audio capture: ") + SDL_GetError());
    failed_ = true;
    return false;
  }
  initialized_ = true;
  return true;
}

std::vector<std::string> SdlAudioMicrophone::Devices() const {
  std::vector<std::string> names;
  if (!Initialize()) return names;
  // The argument 1 asks for capture devices. SDL may return -1 when it cannot list them; the loop
  // then does not run and the list is empty.
  const int count = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 1);
    names.emplace_back(name ? name : "");
  }
  return names;
}

std::shared_ptr<AudioClip> SdlAudioMicrophone::Start(const std::string& device, bool loop, int seconds, int frequency) {
  if (!Initialize()) return nullptr;
  if (seconds <= 0 || seconds > 60 || frequency < 8000 || frequency > 192000) {
    Log::Warning("[SdlAudioMicrophone] cannot record " + std::to_string(seconds) + " s at " +
                 std::to_string(frequency) + " Hz");
    return nullptr;
  }
  // Stops the previous callback before its recorder is replaced below.
  CloseDevice();
  auto clip =
      std::make_shared<AudioClip>("Microphone", static_cast<std::size_t>(seconds) * frequency, 1, frequency, true);
  recorder_ = std::make_unique<LoopRecorder>(clip, loop);
  SDL_AudioSpec want{};
  want.freq = frequency;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlAudioMicrophone::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // A null name opens the default device. The final 0 allows no changes to the format, so SDL
  // converts and the callback gets mono floats at the requested rate.
  device_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &have, 0);
  if (device_ == 0) {
    // Refused or missing: the clip stays silent and its position at 0.
    Log::Warning("[SdlAudioMicrophone] cannot open the microphone '" + device + "': " + SDL_GetError());
    return clip;
  }
  deviceName_ = device;
  // SDL opens devices paused; capture begins here, when the recorder is already in place.
  SDL_PauseAudioDevice(device_, 0);
  return clip;
}

void SdlAudioMicrophone::Callback(void* userdata, std::uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudioMicrophone*>(userdata);
  // The length is in bytes: 2048 bytes are 512 mono samples.
  self->recorder_->Write(reinterpret_cast<const float*>(stream), length / static_cast<int>(sizeof(float)));
}

void SdlAudioMicrophone::CloseDevice() {
  if (device_ != 0) {
    // Returns only after a running callback has finished, which is what lets callers release the
    // recorder next.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
}

void SdlAudioMicrophone::End(const std::string& device) {
  if (device == deviceName_ || device.empty()) {
    CloseDevice();
    recorder_.reset();
  }
}

bool SdlAudioMicrophone::IsRecording(const std::string& device) const {
  // False once the recorder has stopped, even if the device is still open.
  return device_ != 0 && (device.empty() || device == deviceName_) && recorder_ && recorder_->recording();
}

int SdlAudioMicrophone::GetPosition(const std::string& device) const {
  return recorder_ && (device.empty() || device == deviceName_) ? recorder_->position() : 0;
}

}  // namespace engine
