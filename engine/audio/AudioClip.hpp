#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sample data shared by the voices that play it: interleaved floats in
// [-1, 1], one or two channels. A clip handed to the mixer is never resized;
// a live clip (a recording) is written while it plays, through Write/Read.
class AudioClip {
 public:
  AudioClip(std::string name, std::size_t frames, int channels, int frequency, bool live = false);

  const std::string& name() const { return name_; }
  std::size_t frames() const { return frames_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  bool live() const { return live_; }
  double length() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0; }

  // Sample `channel` of `frame`; both must be in range.
  float Read(std::size_t frame, int channel) const {
    const float& s = samples_[frame * channels_ + channel];
    if (live_) return std::atomic_ref<const float>(s).load(std::memory_order_relaxed);
    return s;
  }
  void Write(std::size_t frame, int channel, float value) {
    float& s = samples_[frame * channels_ + channel];
    if (live_) {
      std::atomic_ref<float>(s).store(value, std::memory_order_relaxed);
    } else {
      s = value;
    }
  }
  // For filling a clip before anyone plays it.
  float* data() { return samples_.data(); }
  const float* data() const { return samples_.data(); }

 private:
  std::string name_;
  std::size_t frames_;
  int channels_;
  int frequency_;
  bool live_;
  std::vector<float> samples_;
};

}  // namespace engine
