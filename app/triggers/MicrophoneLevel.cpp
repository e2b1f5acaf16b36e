/*
 * Records a microphone into a looping clip, plays it through the object's audio source and
 * measures that output. Open starts the recording, Update starts playback once samples have
 * arrived, and Loudness reads the level from then on.
 */
#include "app/triggers/MicrophoneLevel.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Microphone.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {

float MicrophoneLevel::AverageVolume(const std::vector<float>& samples) {
  const std::size_t from = samples.size() > kSamples ? samples.size() - kSamples : 0;
  float levelMax = 0;
  for (std::size_t i = from; i < samples.size(); ++i) levelMax += std::fabs(samples[i]);
  // The factor is 1/256, so it must change together with kSamples. Dividing by the full window
  // makes short input quieter: 128 samples of 0.5 sum to 64 and give 0.25.
  return levelMax * 0.00390625f;
}

void MicrophoneLevel::Awake() { Source(); }

// Looks the source up on demand and again while none is held, so Open and StayClosed do not depend
// on Awake having run.
engine::AudioSource* MicrophoneLevel::Source() {
  if (!_audio) _audio = engine::Ref<engine::AudioSource>(gameObject()->GetComponent<engine::AudioSource>());
  return _audio.get();
}

void MicrophoneLevel::StayClosed(engine::AudioMixerGroup group) {
  if (engine::AudioSource* audio = Source()) audio->SetOutputAudioMixerGroup(group);
}

void MicrophoneLevel::Open(engine::AudioMixerGroup group) {
  if (_open) return;
  engine::AudioSource* audio = Source();
  if (!audio) {
    engine::Log::Error("[" + listener + "] no audio source to play the microphone through");
    return;
  }
  engine::Microphone& microphone = engine().Subsystem<engine::AudioSystem>().microphone();
  const std::vector<std::string> devices = microphone.Devices();
  if (devices.empty()) return ReportMissing("there is no microphone");
  _device = devices.front();
  std::shared_ptr<engine::AudioClip> clip = microphone.Start(_device, true, kSeconds, kFrequency);
  if (!clip) return ReportMissing("the microphone \"" + _device + "\" did not start recording");
  // Set only once a clip exists, so a failed Open can be tried again.
  _open = true;
  audio->SetClip(std::move(clip));
  audio->SetOutputAudioMixerGroup(group);
  audio->SetLoop(true);
  audio->SetMute(false);
  _waitingForSamples = true;
  _startedAt = engine().clock().unscaledTime();
  PlayOnceSamplesArrive();
}

void MicrophoneLevel::ReportMissing(const std::string& why) {
  // One flag serves both failures, so repeated attempts log a single warning.
  if (std::exchange(_missingReported, true)) return;
  engine::Log::Warning("[" + listener + "] " + why + ": the voice trigger cannot hear");
}

void MicrophoneLevel::Update() {
  PlayOnceSamplesArrive();
  // The level is read from the latest samples only: a listening trigger needs
  // frames at a steady rate, not the still screen's slow one.
  if (engine::AudioSource* audio = _audio.get(); _open && audio && audio->isPlaying()) engine().clock().MarkIdleMotion();
}

// Called from Open and then each frame; the flag makes it a no-op once playback has begun.
void MicrophoneLevel::PlayOnceSamplesArrive() {
  if (!_waitingForSamples) return;
  engine::AudioSource* audio = _audio.get();
  if (!audio) return;
  // A position of at least 1 means the recording has moved past its start, so there is something
  // to play.
  if (engine().Subsystem<engine::AudioSystem>().microphone().GetPosition(_device) >= 1) {
    _waitingForSamples = false;
    audio->Play();
    return;
  }
  // Only reports and keeps waiting: opened at 10 s, it warns from 12 s on, yet samples arriving
  // later still start playback.
  if (!_silenceReported && engine().clock().unscaledTime() - _startedAt >= kSilenceReportAfter) {
    _silenceReported = true;
    engine::Log::Warning("[" + listener + "] the microphone \"" + _device +
                         "\" has given no samples yet (refused?): the voice trigger hears nothing");
  }
}

float MicrophoneLevel::Loudness() const {
  engine::AudioSource* audio = _audio.get();
  if (!audio || !audio->isPlaying()) return 0;
  // Fills a buffer kept between calls, hence mutable. With the default sensitivity a mean of 0.02
  // gives a loudness of 2.
  audio->GetOutputData(_samples, 0);
  return AverageVolume(_samples) * sensitivity;
}

}  // namespace app
