/*
 * Gives a game object a playback source by forwarding to an AudioVoice that is made on first use.
 * Play also records a sound event with the audio system and remembers its index and time, which
 * lets SetTime correct that event's position afterwards. Stop and isPlaying check for a voice
 * without making one, so disabling a source that was never used creates nothing.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

AudioVoice& AudioSource::voice() const {
  // The member is mutable because const getters such as volume() may be the first to need the
  // voice.
  if (!voice_) voice_ = std::make_unique<AudioVoice>(engine().Subsystem<AudioSystem>());
  return *voice_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) { voice().SetClip(std::move(clip)); }
std::shared_ptr<const AudioClip> AudioSource::clip() const { return voice().clip(); }

void AudioSource::Play() {
  AudioVoice& v = voice();
  // Without a clip or a valid voice no start is recorded, though the call still reaches the voice
  // below.
  if (v.clip() && v.valid()) {
    AudioSystem& audio = engine().Subsystem<AudioSystem>();
    SoundEvent event{audio.now(), v.clip()->name(), audio.mixer().GroupName(v.outputGroup()), v.volume(), v.time()};
    lastSoundTime_ = event.t;
    lastSound_ = audio.RecordSound(std::move(event));
  }
  v.Play();
}

void AudioSource::Stop() {
  if (voice_) voice_->Stop();
}
void AudioSource::Pause() { voice().Pause(); }
void AudioSource::UnPause() { voice().UnPause(); }
bool AudioSource::isPlaying() const { return voice_ && voice_->isPlaying(); }

void AudioSource::SetLoop(bool loop) { voice().SetLoop(loop); }
bool AudioSource::loop() const { return voice().loop(); }
void AudioSource::SetVolume(float volume) { voice().SetVolume(volume); }
float AudioSource::volume() const { return voice().volume(); }
void AudioSource::SetPitch(float pitch) { voice().SetPitch(pitch); }
float AudioSource::pitch() const { return voice().pitch(); }
void AudioSource::SetMute(bool mute) { voice().SetMute(mute); }
bool AudioSource::mute() const { return voice().mute(); }
void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup group) { voice().SetOutputGroup(group); }
AudioMixerGroup AudioSource::outputAudioMixerGroup() const { return voice().outputGroup(); }

float AudioSource::time() const { return voice().time(); }

void AudioSource::SetTime(float seconds) {
  AudioVoice& v = voice();
  v.SetTime(seconds);
  AudioSystem& audio = engine().Subsystem<AudioSystem>();
  // Equal times mean the latest start was recorded at this same clock reading: Play() then
  // SetTime(10) in one frame rewrites the entry's position, with the value the voice reports. The
  // initial -1 keeps a source with no recorded start from matching.
  if (lastSoundTime_ == audio.now() && v.isPlaying()) {
    if (SoundEvent* event = audio.sound(lastSound_)) event->position = v.time();
  }
}

void AudioSource::GetOutputData(std::vector<float>& samples, int channel) const {
  voice().GetOutputData(samples, channel);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
