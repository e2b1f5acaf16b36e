#include "engine/backends/sdl/SdlAudioOutput.hpp"

#include <SDL.h>

#include <string>

#include "engine/audio/MixerCore.hpp"
#include "engine/base/Log.hpp"

namespace engine {

void SdlAudioOutput::Open(MixerCore& core) {
  core_ = &core;
  fallback_.Open(core);
  failed_ = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("[SdlAudioOutput] no audio: ") + SDL_GetError());
    failed_ = true;
    return;
  }
  initialized_ = true;
  if (!OpenDevice()) {
    failed_ = true;
    return;
  }
  Log::Info(std::string("[SdlAudioOutput] playing through ") + SDL_GetCurrentAudioDriver());
}

bool SdlAudioOutput::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = core_->sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // ~12 ms at 44100
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts rate and format if the device differs; we always render our own.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("[SdlAudioOutput] cannot open the audio device: ") + SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback to finish
  device_ = 0;
}

void SdlAudioOutput::Callback(void* userdata, std::uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudioOutput*>(userdata);
  self->core_->Render(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioOutput::Pump(double seconds) {
  // Only while no device exists to render: two renderers at once would race.
  if (failed_) fallback_.Pump(seconds);
}

void SdlAudioOutput::Suspend() {
  if (!failed_) CloseDevice();
}

void SdlAudioOutput::Resume() {
  if (!initialized_ || failed_ || device_ != 0) return;
  if (!OpenDevice()) {
    // The mixer goes on, rendered on the main thread from here on.
    Log::Warning("[SdlAudioOutput] the audio device did not open again; sound goes nowhere");
    failed_ = true;
  }
}

void SdlAudioOutput::Close() {
  CloseDevice();
  if (initialized_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialized_ = false;
  }
  fallback_.Close();
  core_ = nullptr;
}

}  // namespace engine
