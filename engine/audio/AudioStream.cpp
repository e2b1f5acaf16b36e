#include "engine/audio/AudioStream.hpp"

#include <algorithm>

namespace engine {

AudioStream::AudioStream(std::string name) : name_(std::move(name)) {
  // One block from the start, so the renderer always has one to stand on.
  oldest_ = tail_ = reading_ = new Block();
  blocksHeld_.store(1, std::memory_order_relaxed);
}

AudioStream::~AudioStream() {
  for (Block* block = oldest_; block;) {
    Block* next = block->next.load(std::memory_order_relaxed);
    delete block;
    block = next;
  }
}

void AudioStream::Write(const float* samples, std::size_t count) {
  if (!samples || count == 0) return;
  std::size_t at = written_.load(std::memory_order_relaxed);
  while (count > 0) {
    if (at == tailStart_ + kBlockSamples) {
      // Linked before the samples in it are published, so a renderer that
      // sees them also sees the link.
      Block* block = new Block();
      tail_->next.store(block, std::memory_order_release);
      tail_ = block;
      tailStart_ += kBlockSamples;
      blocksHeld_.fetch_add(1, std::memory_order_relaxed);
    }
    const std::size_t run = std::min(count, tailStart_ + kBlockSamples - at);
    std::copy(samples, samples + run, tail_->samples.begin() + static_cast<std::ptrdiff_t>(at - tailStart_));
    samples += run;
    count -= run;
    at += run;
  }
  written_.store(at, std::memory_order_release);
  ReclaimPlayed();
}

void AudioStream::Finish() { finished_.store(true, std::memory_order_release); }

void AudioStream::ReclaimPlayed() {
  const std::size_t played = read_.load(std::memory_order_acquire);
  // Strictly past a block's end: only then has the renderer stepped onto the
  // next block, and no longer holds this one.
  while (oldest_ != tail_ && oldestStart_ + kBlockSamples < played) {
    Block* next = oldest_->next.load(std::memory_order_relaxed);
    delete oldest_;
    oldest_ = next;
    oldestStart_ += kBlockSamples;
    blocksHeld_.fetch_sub(1, std::memory_order_relaxed);
  }
}

std::size_t AudioStream::Read(float* out, std::size_t count) {
  const std::size_t available = written_.load(std::memory_order_acquire);
  std::size_t at = read_.load(std::memory_order_relaxed);
  std::size_t copied = 0;
  while (copied < count && at < available) {
    if (at == readingStart_ + kBlockSamples) {
      reading_ = reading_->next.load(std::memory_order_acquire);
      readingStart_ += kBlockSamples;
    }
    const std::size_t run = std::min({count - copied, available - at, readingStart_ + kBlockSamples - at});
    const float* from = reading_->samples.data() + (at - readingStart_);
    std::copy(from, from + run, out + copied);
    copied += run;
    at += run;
  }
  read_.store(at, std::memory_order_release);
  return copied;
}

bool AudioStream::drained() const {
  // Finished first: once it reads true, the count written is final.
  if (!finished()) return false;
  return read() == written();
}

}  // namespace engine
