/*
 * Turns calls on a voice into commands for one mixer slot, and answers questions about playback
 * from the status the renderer publishes for that slot. Setters keep their value here as well as
 * sending it, so that Play can pack the whole state into one command. Play tags its run with a new
 * generation, and isPlaying and time compare that number with the status to tell this run from an
 * earlier one. A voice that got no slot still stores its settings but sends nothing.
 */
#include "engine/audio/AudioVoice.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace engine {

using Kind = MixerCore::Command::Kind;

AudioVoice::AudioVoice(AudioSystem& system) : system_(system), slot_(system.AcquireSlot()) {}

AudioVoice::~AudioVoice() {
  if (slot_ < 0) return;
  // The stop is sent before the clip is retired, so that the clip outlives the command that makes
  // the renderer drop it. The slot goes back last: commands from its next owner queue behind this
  // stop.
  if (playing_) Submit(Make(Kind::Stop));
  RetirePlayingClip();
  system_.ReleaseSlot(slot_);
}

MixerCore::Command AudioVoice::Make(Kind kind) const {
  MixerCore::Command c;
  c.kind = kind;
  c.index = static_cast<std::int16_t>(slot_);
  return c;
}

void AudioVoice::Submit(const MixerCore::Command& command) {
  if (slot_ >= 0) system_.Send(command);
}

void AudioVoice::RetirePlayingClip() {
  if (playingClip_) system_.Retire(std::move(playingClip_));
  playingClip_.reset();
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Changing the clip of a playing voice stops it, as a new clip starts silent.
  if (clip != clip_ && playing_) Stop();
  clip_ = std::move(clip);
}

void AudioVoice::Play() {
  if (slot_ < 0) return;
  RetirePlayingClip();
  MixerCore::Command c = Make(Kind::Play);
  // The counter belongs to the slot and lives in the system, so a later voice on the same slot
  // does not begin again at a number already used.
  generation_ = system_.NextGeneration(slot_);
  c.generation = generation_;
  c.clip = clip_.get();
  c.position = startPosition_;
  // A position set while stopped counts for one Play only; the next starts from 0 again.
  startPosition_ = 0;
  c.volume = volume_;
  c.pitch = pitch_;
  c.loop = loop_;
  c.mute = mute_;
  c.group = static_cast<std::int16_t>(group_.valid() ? group_.index : 0);
  playingClip_ = clip_;
  Submit(c);
  pendingPosition_ = c.position;
  // Until the renderer has processed this sequence, time() answers with pendingPosition_.
  pendingSequence_ = system_.core().sentSequence();
  playing_ = true;
  paused_ = false;
}

void AudioVoice::Stop() {
  if (slot_ < 0) return;
  if (playing_) Submit(Make(Kind::Stop));
  playing_ = false;
  paused_ = false;
  pendingPosition_ = 0;
  pendingSequence_ = 0;
}

void AudioVoice::Pause() {
  if (!isPlaying()) return;
  paused_ = true;
  Submit(Make(Kind::Pause));
}

void AudioVoice::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Submit(Make(Kind::Resume));
}

bool AudioVoice::isPlaying() const {
  if (!playing_ || slot_ < 0 || paused_) return false;
  const auto& status = system_.core().status(slot_);
  // playing_ stays true when a clip runs out, so the end is read from the renderer. If run 7 has
  // ended and Play makes run 8, the status still says 7 and the voice counts as playing before the
  // renderer has seen the command.
  return status.endedGeneration.load(std::memory_order_acquire) != generation_;
}

void AudioVoice::SetLoop(bool loop) {
  loop_ = loop;
  MixerCore::Command c = Make(Kind::SetLoop);
  c.loop = loop;
  Submit(c);
}

void AudioVoice::SetVolume(float volume) {
  // clamp does not stop a NaN, hence the test first; an infinite volume also becomes silence, not
  // 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  MixerCore::Command c = Make(Kind::SetVolume);
  c.volume = volume_;
  Submit(c);
}

void AudioVoice::SetPitch(float pitch) {
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
  MixerCore::Command c = Make(Kind::SetPitch);
  c.pitch = pitch_;
  Submit(c);
}

void AudioVoice::SetMute(bool mute) {
  mute_ = mute;
  MixerCore::Command c = Make(Kind::SetMute);
  c.mute = mute;
  Submit(c);
}

void AudioVoice::SetOutputGroup(AudioMixerGroup group) {
  group_ = group;
  MixerCore::Command c = Make(Kind::SetGroup);
  c.group = static_cast<std::int16_t>(group.valid() ? group.index : 0);
  Submit(c);
}

float AudioVoice::time() const {
  const AudioClip* clip = clip_.get();
  if (!clip || clip->frequency() <= 0) return 0;
  double frames = pendingPosition_;
  if (slot_ >= 0 && playing_ && system_.core().processedSequence() >= pendingSequence_) {
    const auto& status = system_.core().status(slot_);
    // The status may still describe an earlier run on this slot; its position is taken only when
    // the generation is ours.
    if (status.generation.load(std::memory_order_acquire) == generation_)
      frames = status.position.load(std::memory_order_relaxed);
  }
  return static_cast<float>(frames / clip->frequency());
}

void AudioVoice::SetTime(float seconds) {
  const AudioClip* clip = clip_.get();
  if (!clip || !std::isfinite(seconds)) return;
  // Whole frames keep playback on the plain copy path; past the end is
  // clamped to the last frame rather than wrapping.
  double frames = std::clamp(std::round(static_cast<double>(seconds) * clip->frequency()), 0.0,
                             clip->frames() > 0 ? static_cast<double>(clip->frames() - 1) : 0.0);
  pendingPosition_ = frames;
  // Nothing is playing, so no command is sent: the position waits for Play, and time() reports it
  // meanwhile.
  if (!playing_) {
    startPosition_ = frames;
    pendingSequence_ = 0;
    return;
  }
  MixerCore::Command c = Make(Kind::SetPosition);
  c.position = frames;
  Submit(c);
  pendingSequence_ = system_.core().sentSequence();
}

void AudioVoice::GetOutputData(std::vector<float>& samples, int channel) const {
  std::fill(samples.begin(), samples.end(), 0.0f);
  if (slot_ < 0 || channel < 0 || channel > 1 || samples.empty()) return;
  const auto& status = system_.core().status(slot_);
  const std::uint32_t head = status.historyHead.load(std::memory_order_acquire);
  // Mono renders write only the first history channel, so both requests read that one.
  if (status.monoHistory.load(std::memory_order_relaxed)) channel = 0;
  const std::size_t count = std::min<std::size_t>(samples.size(), MixerCore::kHistoryFrames);
  // Early in a slot's life there is less history than asked for. With 256 samples wanted, room for
  // them in the history and head at 100, the first 156 stay zero and frames 0 to 99 fill the rest.
  const std::size_t available = std::min<std::size_t>(count, head);
  // Newest sample last.
  for (std::size_t i = 0; i < available; ++i) {
    const std::uint32_t frame = head - static_cast<std::uint32_t>(available - i);
    samples[samples.size() - available + i] =
        status.history[channel][frame % MixerCore::kHistoryFrames].load(std::memory_order_relaxed);
  }
}

}  // namespace engine
