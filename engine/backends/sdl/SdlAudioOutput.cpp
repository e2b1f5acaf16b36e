/*
 * Plays the mixer through an SDL device whose callback pulls samples on SDL's audio thread, or
 * mixes without a device when SDL fails. Open only prepares; Resume starts SDL and opens the
 * device, and Suspend closes it again. After a failure Pump drives the fallback instead, until
 * Open clears the flag, so the core has one renderer at a time.
 */
#include "engine/backends/sdl/SdlAudioOutput.hpp"

#include <SDL.h>

#include <utility>

#include "engine/audio/MixerCore.hpp"
#include "engine/base/Log.hpp"

namespace engine {

void SdlAudioOutput::Open(MixerCore& core) {
  core_ = &core;
  fallback_.Open(core);
  failed_ = false;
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
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback to finish
  device_ = 0;
}

void SdlAudioOutput::FallBack(const std::string& why) {
  // Reads SDL's last error, so it must be called before another SDL call can replace it.
  Log::Warning("[SdlAudioOutput] " + why + ": " + SDL_GetError() + "; sound is mixed and goes nowhere");
  failed_ = true;
}

void SdlAudioOutput::Callback(void* userdata, std::uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudioOutput*>(userdata);
  // A stereo frame is two floats, 8 bytes, so 4096 bytes ask for 512 frames.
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
  // Does nothing when a device is already open, so a repeated Resume does not open a second one.
  if (!core_ || failed_ || device_ != 0) return;
  if (!initialized_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return FallBack("no audio");
    initialized_ = true;
  }
  if (!OpenDevice()) return FallBack(announced_ ? "the audio device did not open again" : "cannot open the audio device");
  // The exchange sets the flag and returns its old value, so the driver is logged only on the
  // first success; later failures are then worded as a reopening.
  if (!std::exchange(announced_, true))
    Log::Info(std::string("[SdlAudioOutput] playing through ") + SDL_GetCurrentAudioDriver());
}

void SdlAudioOutput::Close() {
  // The device goes first, because its callback uses the core that is cleared at the end.
  CloseDevice();
  if (initialized_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialized_ = false;
  }
  fallback_.Close();
  core_ = nullptr;
}

}  // namespace engine
