#include "engine/audio/StreamVoice.hpp"

#include "engine/audio/AudioStream.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace engine {

using Kind = MixerCore::Command::Kind;

StreamVoice::StreamVoice(AudioSystem& system) : system_(system), slot_(system.AcquireSlot()) {}

StreamVoice::~StreamVoice() {
  if (slot_ < 0) return;
  Stop();
  Retire();
  system_.ReleaseSlot(slot_);
}

void StreamVoice::Retire() {
  if (playing_) system_.Retire(std::move(playing_));
  playing_.reset();
}

void StreamVoice::Play(std::shared_ptr<AudioStream> stream) {
  if (slot_ < 0 || !stream) return;
  Retire();  // a Play replaces what the slot played, in the same command
  MixerCore::Command c;
  c.kind = Kind::Play;
  c.index = static_cast<std::int16_t>(slot_);
  generation_ = system_.NextGeneration(slot_);
  c.generation = generation_;
  c.stream = stream.get();
  c.group = static_cast<std::int16_t>(group_.valid() ? group_.index : 0);
  if (!system_.Send(c)) return;  // the renderer has stalled; nothing plays
  playing_ = std::move(stream);
}

void StreamVoice::Stop() {
  if (slot_ < 0 || !playing_) return;
  MixerCore::Command c;
  c.kind = Kind::Stop;
  c.index = static_cast<std::int16_t>(slot_);
  // Unsent, the renderer still reads the stream: keep it until a later stop gets through.
  if (system_.Send(c)) Retire();
}

void StreamVoice::ReleaseEnded() {
  if (playing_ && !isPlaying()) Retire();
}

bool StreamVoice::isPlaying() const {
  if (!playing_ || slot_ < 0) return false;
  return system_.core().status(slot_).endedGeneration.load(std::memory_order_acquire) != generation_;
}

}  // namespace engine
