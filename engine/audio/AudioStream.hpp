#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

// Mono samples at the mixer's rate that one thread writes while the mixer
// plays them: a chain of fixed blocks, so the writer never waits for room
// and the renderer never waits, locks or frees. The writer reclaims blocks
// the renderer has left behind, so a long stream holds only what is still
// ahead of playback. A stream is played once; the renderer reads silence
// while the writer is behind and ends the voice only once the writer has
// finished and every sample has been read.
class AudioStream {
 public:
  static constexpr std::size_t kBlockSamples = 4096;

  explicit AudioStream(std::string name);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  const std::string& name() const { return name_; }

  // Writer thread.
  void Write(const float* samples, std::size_t count);
  // Nothing more will be written; the voice ends once the rest is played.
  void Finish();

  // Renderer thread: copies up to `count` samples that are ready into `out`
  // and returns how many it copied.
  std::size_t Read(float* out, std::size_t count);

  // Any thread.
  std::size_t written() const { return written_.load(std::memory_order_acquire); }
  std::size_t read() const { return read_.load(std::memory_order_acquire); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // Finished and read to the end.
  bool drained() const;
  // Blocks held right now, for checking that played samples are given back.
  std::size_t blocksHeld() const { return blocksHeld_.load(std::memory_order_relaxed); }

 private:
  struct Block {
    std::array<float, kBlockSamples> samples;
    std::atomic<Block*> next{nullptr};
  };
  void ReclaimPlayed();

  std::string name_;
  // Writer side: the oldest block still kept, the block being filled.
  Block* oldest_ = nullptr;
  std::size_t oldestStart_ = 0;  // stream index of oldest_'s first sample
  Block* tail_ = nullptr;
  std::size_t tailStart_ = 0;
  // Renderer side.
  Block* reading_ = nullptr;
  std::size_t readingStart_ = 0;

  alignas(64) std::atomic<std::size_t> written_{0};
  alignas(64) std::atomic<std::size_t> read_{0};
  std::atomic<bool> finished_{false};
  std::atomic<std::size_t> blocksHeld_{0};
};

}  // namespace engine
