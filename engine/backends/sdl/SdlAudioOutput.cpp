#include "engine/backends/sdl/SdlAudioOutput.hpp"

#include <SDL.h>

#include <string>

#include "engine/audio/MixerCore.hpp"
#include "engine/base/Log.hpp"

namespace engine {

void SdlAudioOutput::Open(MixerCore& core) {
  core_ = &core;
  fallback_.Open(core);
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
    wantOpen_ = true;
  }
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
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::Warning(std::string("[SdlAudioOutput] cannot open the audio device: ") + SDL_GetError());
    return false;
  }
  device_.store(device, std::memory_order_release);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SdlAudioOutput::CloseDevice() {
  const SDL_AudioDeviceID device = device_.exchange(0, std::memory_order_acq_rel);
  if (device != 0) SDL_CloseAudioDevice(device);  // waits for a running callback to finish
}

void SdlAudioOutput::Callback(void* userdata, std::uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudioOutput*>(userdata);
  self->core_->Render(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioOutput::Pump(double seconds) {
  // Only once no device will ever render: two renderers at once would race.
  if (failed_.load(std::memory_order_acquire)) fallback_.Pump(seconds);
}

void SdlAudioOutput::Want(bool open) {
  if (!initialized_ || failed_) return;
  std::lock_guard lock(mutex_);
  if (stopping_ || wantOpen_ == open) return;
  wantOpen_ = open;
  if (!switcher_.joinable()) switcher_ = std::thread([this] { RunSwitcher(); });
  changed_.notify_all();
}

void SdlAudioOutput::RunSwitcher() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !settled(); });
    if (stopping_) return;
    const bool open = wantOpen_;
    lock.unlock();
    if (open) {
      if (!OpenDevice()) {
        // The mixer goes on, rendered on the main thread from here on.
        Log::Warning("[SdlAudioOutput] the audio device did not open again; sound goes nowhere");
        failed_ = true;
      }
    } else {
      CloseDevice();
    }
    lock.lock();
    changed_.notify_all();
  }
}

void SdlAudioOutput::WaitUntilSettled() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || settled(); });
}

void SdlAudioOutput::Close() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  if (switcher_.joinable()) switcher_.join();
  CloseDevice();
  if (initialized_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialized_ = false;
  }
  fallback_.Close();
  core_ = nullptr;
}

}  // namespace engine
