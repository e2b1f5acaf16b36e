/*
 * Copies captured samples into channel 0 of a clip and publishes the new position once per call,
 * after the samples it covers.
 */
#include "engine/audio/LoopRecorder.hpp"

#include "engine/audio/AudioClip.hpp"

namespace engine {

LoopRecorder::LoopRecorder(std::shared_ptr<AudioClip> clip, bool loop) : clip_(std::move(clip)), loop_(loop) {}

void LoopRecorder::Write(const float* samples, int count) {
  const int frames = static_cast<int>(clip_->frames());
  if (frames == 0 || !recording()) return;
  int at = position_.load(std::memory_order_relaxed);
  for (int i = 0; i < count; ++i) {
    clip_->Write(static_cast<std::size_t>(at), 0, samples[i]);
    if (++at >= frames) {
      if (!loop_) {
        recording_.store(false, std::memory_order_release);
        // A finished one-shot recording leaves its position at the frame count; the rest of the
        // block is dropped.
        at = frames;
        break;
      }
      at = 0;
    }
  }
  position_.store(at, std::memory_order_release);
}

}  // namespace engine
