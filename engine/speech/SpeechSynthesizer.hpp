#pragma once
#include <atomic>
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
  virtual ~SpeechSynthesizer() = default;
  virtual int sampleRate() const = 0;
  // Samples of `text`, or none; gives up early once `cancel` is set.
  virtual std::vector<float> Synthesize(const std::string& text, const Voice& voice,
                                        const std::atomic<bool>& cancel) = 0;
};

}  // namespace engine
