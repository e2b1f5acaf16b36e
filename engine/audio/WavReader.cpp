/*
 * Decodes WAVE bytes in two stages. Decode first walks the chunks, noting the format fields and
 * where the sample data lies, and checks them only after the walk, so the two chunks may come in
 * either order. It then converts each kept sample to float through SampleAt. A refusal returns
 * nullopt and, if the caller passed a string, sets the reason.
 */
#include "engine/audio/WavReader.hpp"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// The top byte is widened to unsigned before its shift, since shifting a set high bit into an
// int's sign would go wrong.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Anything longer is not a sound effect; refuse rather than allocate gigabytes.
constexpr std::size_t kMaxFrames = std::size_t{48000} * 60 * 10;

// Expects enough bytes at p for one sample. Float input is clamped to [-1, 1]; integers are
// divided by their negative full scale, so 16-bit -32768 gives exactly -1 and 32767 just under 1.
float SampleAt(const unsigned char* p, std::uint16_t format, int bits) {
  if (format == kFormatFloat) {
    float f;
    std::memcpy(&f, p, 4);
    if (!(f == f)) return 0.0f;  // NaN
    return f > 1.0f ? 1.0f : (f < -1.0f ? -1.0f : f);
  }
  switch (bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign by hand: 0xFFFFFF becomes -1.
      if (v & 0x800000) v -= 0x1000000;
      return v / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

std::optional<DecodedAudio> WavReader::Decode(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<DecodedAudio> {
    if (error) *error = why;
    return std::nullopt;
  };
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");

  bool haveFormat = false;
  std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t frequency = 0;
  const unsigned char* pcm = nullptr;
  std::size_t pcmBytes = 0;

  std::size_t at = 12;
  while (at + 8 <= size) {
    const unsigned char* chunk = data + at;
    const std::size_t declared = U32(chunk + 4);
    const std::size_t available = size - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below take up the first 16 bytes of the chunk.
      if (declared < 16 || declared > available) return fail("truncated format chunk");
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      frequency = U32(chunk + 12);
      blockAlign = U16(chunk + 20);
      bits = U16(chunk + 22);
      if (format == kFormatExtensible) {
        if (declared < 40) return fail("truncated extensible format chunk");
        format = U16(chunk + 8 + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Writers that stream often leave the size open; take what is there.
      pcm = chunk + 8;
      pcmBytes = declared > available ? available : declared;
    }
    // A chunk that runs past the end leaves nowhere to look for a next one.
    if (declared > available) break;
    // Chunks are padded to an even length, so one that declares 5 bytes advances by 14 with its
    // header.
    at += 8 + declared + (declared & 1);
  }
  if (!haveFormat) return fail("no format chunk");
  if (!pcm) return fail("no data chunk");
  if (format != kFormatPcm && format != kFormatFloat) return fail("compressed or unknown sample format");
  if (channels == 0 || channels > 16) return fail("bad channel count");
  if (frequency < 1000 || frequency > 384000) return fail("bad sample rate");
  const bool bitsOk = format == kFormatFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!bitsOk) return fail("unsupported sample size");
  const std::size_t bytesPerSample = bits / 8;
  // Equality also rules out a zero blockAlign, which divides below.
  if (blockAlign != bytesPerSample * channels) return fail("inconsistent block size");

  // A partial frame at the end is dropped.
  const std::size_t frames = pcmBytes / blockAlign;
  if (frames > kMaxFrames) return fail("too long");
  DecodedAudio out;
  out.channels = channels >= 2 ? 2 : 1;
  out.frequency = static_cast<int>(frequency);
  out.samples.resize(frames * out.channels);
  for (std::size_t f = 0; f < frames; ++f) {
    const unsigned char* frame = pcm + f * blockAlign;
    for (int c = 0; c < out.channels; ++c)
      out.samples[f * out.channels + c] = SampleAt(frame + c * bytesPerSample, format, bits);
  }
  return out;
}

}  // namespace engine
