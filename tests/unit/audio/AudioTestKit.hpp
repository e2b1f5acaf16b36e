/*
 * Makes test sounds and measures what the mixer returns. WAV files are put together byte by byte
 * and clips are filled in memory, while rendering pulls stereo frames straight from the audio core
 * without going through an output. The measuring functions reduce samples to one number that a
 * test can compare. Nothing here keeps state between calls.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace audio_test {

// A RIFF/WAVE file in memory: 16-bit PCM unless told otherwise.
inline std::string WavBytes(const std::vector<float>& samples, int channels, int rate, int bits = 16,
                            std::uint16_t format = 1) {
  std::string out;
  // Writes the low byte first whatever the host's byte order: 0x1234 becomes 34 12. The 32-bit
  // form sends its low half first.
  auto u16 = [&](std::uint32_t v) { out.push_back(char(v & 0xFF)), out.push_back(char((v >> 8) & 0xFF)); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  const int bytesPer = bits / 8;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPer);
  out += "RIFF";
  // Counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data
  // header make 36. With 441 mono 16-bit samples that is 36 + 882 = 918.
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(format);
  u16(channels);
  u32(rate);
  u32(rate * channels * bytesPer);
  u16(channels * bytesPer);
  u16(bits);
  out += "data";
  u32(dataBytes);
  for (float s : samples) {
    // Format 3 stores the raw float bits, four bytes a sample, so callers must pass 32 bits for
    // the sizes in the header to agree.
    if (format == 3) {
      std::uint32_t raw;
      std::memcpy(&raw, &s, 4);
      u32(raw);
    } else if (bits == 8) {
      // Eight-bit WAV samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes
      // 255.
      out.push_back(char(std::lround(s * 127) + 128));
    } else {
      // Full scale is the largest positive value, 32767 for 16 bits. Samples are expected within
      // -1 to 1, as nothing clamps them.
      const auto v =
          static_cast<std::int32_t>(std::llround(s * static_cast<double>((std::int64_t{1} << (bits - 1)) - 1)));
      for (int b = 0; b < bytesPer; ++b) out.push_back(char((v >> (8 * b)) & 0xFF));
    }
  }
  return out;
}

inline std::vector<float> Sine(double freq, double amp, int frames, int rate = engine::AudioSystem::kSampleRate) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = static_cast<float>(amp * std::sin(2 * M_PI * freq * i / rate));
  return s;
}

inline std::shared_ptr<engine::AudioClip> MonoClip(const std::string& name, const std::vector<float>& samples) {
  auto clip = std::make_shared<engine::AudioClip>(name, samples.size(), 1, engine::AudioSystem::kSampleRate);
  std::copy(samples.begin(), samples.end(), clip->data());
  return clip;
}

// Renders `frames` stereo frames straight from the mixer.
inline std::vector<float> Render(engine::AudioSystem& audio, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  audio.core().Render(out.data(), frames);
  return out;
}

inline float Peak(const std::vector<float>& samples, std::size_t from = 0) {
  float peak = 0;
  for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

// The ball's loudness: the mean of |s| over the latest 256 samples, times 100.
inline float Loudness(const std::vector<float>& latest256) {
  float sum = 0;
  for (float s : latest256) sum += std::fabs(s);
  // 0.00390625 is 1/256, so the result is a mean only for exactly 256 samples; an average of 0.05
  // gives 5.
  return sum * 0.00390625f * 100.0f;
}

}  // namespace audio_test
