#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Turns plain text into mono samples. Called on the speech worker thread only.
class SpeechSynthesizer {
 public:
  struct Voice {
    std::string locale = "en-EN";
    float pitch = 1;  // 1 = the voice's own
    float rate = 1;   // 1 = the voice's own speed
  };
  // Takes each piece of the utterance as soon as it is made, in order.
  using SampleSink = std::function<void(const float* samples, std::size_t count)>;

  virtual ~SpeechSynthesizer() = default;
  virtual int sampleRate() const = 0;
  // Hands the samples of `text` to `sink` piece by piece, on the calling
  // thread, and returns once the whole text is made; gives up early, and
  // hands nothing more, once `cancel` is set.
  virtual void Stream(const std::string& text, const Voice& voice, const std::atomic<bool>& cancel,
                      const SampleSink& sink) = 0;

  // Loads what a first text in `voice` needs (the library, the voice), so
  // that it starts at once; a text asked for meanwhile waits for it.
  virtual void Prepare(const Voice& voice) { (void)voice; }

  // Every sample of `text` at once, or none when cancelled.
  std::vector<float> Synthesize(const std::string& text, const Voice& voice, const std::atomic<bool>& cancel) {
    std::vector<float> samples;
    Stream(text, voice, cancel,
           [&samples](const float* piece, std::size_t count) { samples.insert(samples.end(), piece, piece + count); });
    if (cancel.load()) samples.clear();
    return samples;
  }
};

}  // namespace engine
