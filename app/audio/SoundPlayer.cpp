/*
 * Plays short clips on sources that are made once in Awake and then reused. PlaySound takes one
 * from GetSource, sets it up, starts it and passes it to OnSourceUsed, which moves it to the front
 * of the list. That order leaves the source started longest ago at the back, where GetSource looks
 * when no source is free.
 */
#include "app/audio/SoundPlayer.hpp"

#include <algorithm>

#include "app/core/Context.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {

std::vector<std::string> SoundPlayer::AppClipNames() {
  return {"Sound_ball", "Sound_coin_1", "Sound_coin_2", "record_2", "picc_up_666", "15850", "swoosh", "button_click"};
}

SoundPlayer::SoundPlayer() : SoundPlayer(AppClipNames()) {}
SoundPlayer::SoundPlayer(std::vector<std::string> clipNames) : clipNames_(std::move(clipNames)) {}

void SoundPlayer::Awake() {
  // Returning here leaves the pool empty, so PlaySound on such a copy finds no source and only
  // logs a warning.
  if (const Context* context = gameObject()->GetComponent<Context>(); context && context->Redundant()) return;
  _enabled = engine().preferences().GetInt(PrefName, 1) == 1;
  // Decoded beside the first frames; a clip is waited for only when first played.
  std::vector<engine::AudioSystem::ClipRequest> clips;
  // FindClip builds the same path and name; keep the two alike so that it asks for the clip
  // requested here.
  for (const std::string& name : clipNames_) clips.push_back({"sounds/" + name + ".wav", name});
  engine().Subsystem<engine::AudioSystem>().PrefetchClips(clips);
  for (int i = 0; i < kPoolSize; ++i) _sources.emplace_back(gameObject()->AddComponent<engine::AudioSource>());
}

std::shared_ptr<const engine::AudioClip> SoundPlayer::FindClip(const std::string& name) {
  // A name outside the list gives null without reaching the audio system.
  if (std::find(clipNames_.begin(), clipNames_.end(), name) == clipNames_.end()) return nullptr;
  return engine().Subsystem<engine::AudioSystem>().LoadClip("sounds/" + name + ".wav", name);
}

engine::AudioSource* SoundPlayer::PlaySound(const std::string& soundName,
                                            AudioMixerController::MasterMixerGroup masterMixerGroup, float volume) {
  if (!_enabled) return nullptr;
  engine::AudioSource* source = GetSource();
  if (!source) {
    engine::Log::Warning("[SoundPlayer] no playback source for '" + soundName + "'");
    return nullptr;
  }
  // GetSource may hand back a busy source, whose earlier sound is cut off here.
  if (source->isPlaying()) source->Stop();
  // Loop, clip, group, volume, blend and time are all set again, because a caller may have changed
  // them on the source an earlier call returned.
  source->SetLoop(false);
  source->SetClip(FindClip(soundName));
  auto* controller = gameObject()->GetComponent<AudioMixerController>();
  if (!controller) {
    engine::Log::Warning("[SoundPlayer] cannot play '" + soundName + "': no AudioMixerController on " +
                         gameObject()->name());
    return nullptr;
  }
  source->SetOutputAudioMixerGroup(controller->GetMixerGroup(masterMixerGroup));
  source->SetVolume(volume);
  source->SetSpatialBlend(0);
  source->SetTime(0);
  source->Play();
  OnSourceUsed(source);
  return source;
}

engine::AudioSource* SoundPlayer::GetSource() {
  // A source someone destroyed is no longer part of the pool.
  std::erase_if(_sources, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  // The clean-up above has removed empty Refs, so get() needs no null check in this loop.
  for (const auto& ref : _sources) {
    engine::AudioSource* s = ref.get();
    // A source someone set to loop is passed over even while it is not playing.
    if (!s->isPlaying() && !s->loop()) return s;
  }
  return _sources.empty() ? nullptr : _sources.back().get();
}

void SoundPlayer::OnSourceUsed(engine::AudioSource* source) {
  auto it = std::find_if(_sources.begin(), _sources.end(), [source](const auto& ref) { return ref.get() == source; });
  // Nothing moves when the source is already in front or is not in the pool.
  if (it == _sources.begin() || it == _sources.end()) return;
  // Copied first, because erase destroys the element and invalidates the iterator. With A, B, C in
  // the list and C just used, the order becomes C, A, B.
  engine::Ref<engine::AudioSource> ref = *it;
  _sources.erase(it);
  _sources.insert(_sources.begin(), ref);
}

// Switching off also cuts the sounds in progress; switching on brings none of them back, as
// nothing records them.
void SoundPlayer::SetEnabled(bool enabled) {
  _enabled = enabled;
  engine().preferences().SetInt(PrefName, enabled ? 1 : 0);
  if (!enabled) StopPlayingSounds();
}

void SoundPlayer::StopPlayingSounds() {
  for (const auto& ref : _sources)
    if (engine::AudioSource* s = ref.get(); s && s->isPlaying()) s->Stop();
}

std::vector<engine::AudioSource*> SoundPlayer::sources() const {
  std::vector<engine::AudioSource*> list;
  for (const auto& ref : _sources)
    if (engine::AudioSource* s = ref.get()) list.push_back(s);
  return list;
}

}  // namespace app
