#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// PCM audio decoded from a file: interleaved floats in [-1, 1].
struct DecodedAudio {
  int channels = 0;
  int frequency = 0;
  std::vector<float> samples;
  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// A RIFF/WAVE reader that trusts nothing in the file: chunk sizes are checked
// against the bytes there are, and anything it cannot read is an error with a
// reason rather than a crash. Integer PCM of 8, 16, 24 or 32 bits and 32-bit
// float, plain or extensible headers; more than two channels keep the first two.
class WavReader {
 public:
  static std::optional<DecodedAudio> Decode(std::string_view bytes, std::string* error);
};

}  // namespace engine
