#pragma once
#include <atomic>
#include <memory>

namespace engine {

class AudioClip;

// Writes captured mono samples into a recording clip, wrapping when it loops
// and stopping at its end when it does not. Written from one thread (a
// capture callback), read from any.
class LoopRecorder {
 public:
  LoopRecorder(std::shared_ptr<AudioClip> clip, bool loop);

  void Write(const float* samples, int count);
  // The frame the next sample goes to; 0 until anything arrived.
  int position() const { return position_.load(std::memory_order_acquire); }
  bool recording() const { return recording_.load(std::memory_order_acquire); }
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }

 private:
  std::shared_ptr<AudioClip> clip_;
  bool loop_;
  std::atomic<int> position_{0};
  std::atomic<bool> recording_{true};
};

}  // namespace engine
