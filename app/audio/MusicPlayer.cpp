/*
 * Plays looping clips on one source per channel and keeps, apart from the playback itself, a
 * record of the track and volume wanted on each. Awake makes the sources, Start routes them to the
 * mixer, and the public PlayMusic compares a request with the record before handing it to the
 * private overload. Volume fades are held per channel and pitch fades in a list of their own, so
 * cancelling one kind leaves the other running.
 */
#include "app/audio/MusicPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "app/audio/AudioFade.hpp"
#include "app/audio/AudioMixerController.hpp"
#include "app/core/Context.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {

const char* MusicPlayer::ChannelName(Channel channel) { return channel == Channel::Music ? "Music" : "Ambient"; }

void MusicPlayer::Awake() {
  if (const Context* context = gameObject()->GetComponent<Context>(); context && context->Redundant()) {
    // No sources are made on this path, so source() returns null for both channels.
    redundant_ = true;
    return;
  }
  _enabled = engine().preferences().GetInt(PrefName, 1) == 1;
  for (Channel channel : {Channel::Music, Channel::Ambient})
    _sources[channel] = gameObject()->AddComponent<engine::AudioSource>();
}

void MusicPlayer::Start() {
  if (redundant_) return;
  // The controller fills its group handles in its own Awake, so they are asked for here and not in
  // this component's Awake.
  _audioMixerController = gameObject()->GetComponent<AudioMixerController>();
  if (!_audioMixerController) return;
  for (auto& [channel, ref] : _sources)
    if (engine::AudioSource* s = ref.get())
      s->SetOutputAudioMixerGroup(_audioMixerController->GetMixerGroup(AudioMixerController::MasterMixerGroup::MUSIC));
}

engine::AudioSource* MusicPlayer::source(Channel channel) const {
  auto it = _sources.find(channel);
  return it == _sources.end() ? nullptr : it->second.get();
}

std::optional<MusicPlayer::ChannelData> MusicPlayer::remembered(Channel channel) const {
  auto it = _chanelDatas.find(channel);
  if (it == _chanelDatas.end()) return std::nullopt;
  return it->second;
}

void MusicPlayer::PlayMusic(const std::string& musicName, Channel channel, float volume, bool withStop) {
  const ChannelData data{musicName, volume};
  engine::Log::Debug("[MP] PlayMusic : " + musicName + " ; chanel=" + ChannelName(channel) + " ; ");
  auto known = _chanelDatas.find(channel);
  // The same name with a volume within 0.0001 is no change, so repeating a request does not start
  // the track again. A new volume alone, say 0.5 to 0.6, does go through the full start.
  const bool changed = known == _chanelDatas.end() || known->second.MusicName != musicName ||
                       std::fabs(known->second.Volume - volume) > 0.0001f;
  if (_enabled && changed) PlayMusic(channel, data, withStop);
  _chanelDatas[channel] = data;
}

void MusicPlayer::PlayMusic(Channel channel, const ChannelData& channelData, bool withStop) {
  engine::Log::Debug("[MP] PlayMusic 2 : " + channelData.MusicName + "; chanel=" + ChannelName(channel) + " ; ");
  engine::AudioSource* s = source(channel);
  if (!s) {
    engine::Log::Error("[MP] no source for the channel " + std::string(ChannelName(channel)));
    return;
  }
  // A fade still running would otherwise stop the new track when it ends;
  // with `withStop` the old track is cut at once rather than faded under the new one.
  CancelFade(channel);
  if (withStop && s->isPlaying()) s->Stop();
  // A name that is not in the library leaves this null, and the source then loses its previous
  // clip instead of playing the wrong track.
  std::shared_ptr<const engine::AudioClip> clip;
  for (const auto& c : _audioClips)
    if (c && c->name() == channelData.MusicName) {
      clip = c;
      break;
    }
  s->SetClip(clip);
  s->SetLoop(true);
  // NaN would pass through std::clamp unchanged, so a volume that is not finite becomes 0; 1.4
  // becomes 1. Setting the volume on each start also undoes the level a cancelled fade left
  // behind.
  s->SetVolume(std::isfinite(channelData.Volume) ? std::clamp(channelData.Volume, 0.0f, 1.0f) : 0.0f);
  s->Play();
}

// A stopped routine does not reach its done callback, so the map entry has to be removed here. The
// channel's record stays.
void MusicPlayer::CancelFade(Channel channel) {
  if (auto it = fades_.find(channel); it != fades_.end()) {
    StopRoutine(it->second);
    fades_.erase(it);
  }
}

void MusicPlayer::StopChannel(Channel channel) {
  engine::AudioSource* s = source(channel);
  if (s && s->isPlaying()) SmoothStop(s, channel);
}

// Fades from the present volume to 0 in 0.8 seconds. The record is erased only at the end, after
// which the same request counts as changed and plays again. The Ref covers a source destroyed
// during the fade.
void MusicPlayer::SmoothStop(engine::AudioSource* audioSource, Channel channel) {
  CancelFade(channel);
  engine::Ref<engine::AudioSource> ref = audioSource;
  fades_[channel] = StartRoutine(AudioFade(
      engine(), audioSource->volume(), 0.0f, 0.8f,
      [ref](float v) {
        if (ref) ref->SetVolume(v);
      },
      [this, ref, channel] {
        if (ref) ref->Stop();
        _chanelDatas.erase(channel);
        fades_.erase(channel);
      }));
}

// Cuts the sound at once and, unlike a finished SmoothStop, keeps the records, so SetEnabled(true)
// can start those tracks again.
void MusicPlayer::StopMusic() {
  for (auto& [channel, ref] : _sources) {
    CancelFade(channel);
    if (engine::AudioSource* s = ref.get(); s && s->isPlaying()) s->Stop();
  }
}

// Earlier pitch fades are stopped first, so that two routines never pull at one source. Going from
// 1 to 0.5 over 2 seconds, the pitch is 0.625 after 1 second because of the easing. A duration of
// zero or less sets the pitch directly.
void MusicPlayer::MusicChangeSpeed(float speed, float duration) {
  for (engine::RoutineHandle h : speedFades_) StopRoutine(h);
  speedFades_.clear();
  for (auto& [channel, ref] : _sources) {
    engine::AudioSource* s = ref.get();
    if (!s) continue;
    if (duration > 0) {
      engine::Ref<engine::AudioSource> weak = s;
      speedFades_.push_back(StartRoutine(AudioFade(engine(), s->pitch(), speed, duration, [weak](float v) {
        if (weak) weak->SetPitch(v);
      })));
    } else {
      s->SetPitch(speed);
    }
  }
}

float MusicPlayer::GetTrackTime(Channel channel) const {
  engine::AudioSource* s = source(channel);
  return s ? s->time() : 0.0f;
}

void MusicPlayer::SetTrackTime(Channel channel, float time) {
  if (engine::AudioSource* s = source(channel)) s->SetTime(time);
}

void MusicPlayer::SetEnabled(bool musicEnabled) {
  _enabled = musicEnabled;
  engine().preferences().SetInt(PrefName, musicEnabled ? 1 : 0);
  // Switching off ends here without touching the sources. Switching on starts each remembered
  // track with its stored volume and stops a channel that sounds without a record.
  if (!musicEnabled) return;
  for (Channel channel : {Channel::Music, Channel::Ambient}) {
    if (auto it = _chanelDatas.find(channel); it != _chanelDatas.end()) {
      PlayMusic(channel, it->second, false);
    } else if (engine::AudioSource* s = source(channel); s && s->isPlaying()) {
      s->Stop();
    }
  }
}

}  // namespace app
