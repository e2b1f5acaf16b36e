/*
 * Checks the WAV decoder on files built in memory, then the clip loading that rests on it.
 * WavBytes makes a well-formed file from float samples, and the harder cases cut or patch its
 * bytes at fixed offsets. Those offsets count on the plain 44-byte header: format tag at 20,
 * channels at 22, rate at 24, block size at 32, bit depth at 34, and the data chunk at 36 with its
 * length at 40. The last test goes through real files and the audio subsystem, where resampling,
 * sharing and logging come in.
 */
#include <gtest/gtest.h>

#include "../storage/LogSpy.hpp"
#include "../storage/TempFolder.hpp"
#include "AudioTestKit.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/WavReader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Resources.hpp"

namespace {

using audio_test::WavBytes;

TEST(WavReaderTest, DecodesEveryPcmLayoutToTheSameValues) {
  const std::vector<float> ramp = {0.0f, 0.5f, -0.5f, 0.25f};
  struct Case {
    const char* label;
    int bits;
    std::uint16_t format;
    float tolerance;
  };
  // The tolerance follows the step of each layout: an 8-bit step is 1/128, about 0.008, so 0.01
  // allows one step, while floats must come back exactly. Two cases have 32 bits, so only the
  // format tag (1 for integers, 3 for floats) tells them apart.
  for (const Case& c : {Case{"8-bit", 8, 1, 0.01f}, Case{"16-bit", 16, 1, 1e-4f}, Case{"24-bit", 24, 1, 1e-6f},
                        Case{"32-bit", 32, 1, 1e-6f}, Case{"float", 32, 3, 0.0f}}) {
    std::string error;
    auto decoded = engine::WavReader::Decode(WavBytes(ramp, 1, 22050, c.bits, c.format), &error);
    ASSERT_TRUE(decoded) << c.label << ": " << error;
    EXPECT_EQ(decoded->frequency, 22050) << c.label;
    // This must stop the test on a mismatch, because the loop below indexes the decoded samples by
    // the ramp's length.
    ASSERT_EQ(decoded->frames(), ramp.size()) << c.label;
    for (std::size_t i = 0; i < ramp.size(); ++i) EXPECT_NEAR(decoded->samples[i], ramp[i], c.tolerance) << c.label;
  }
}

TEST(WavReaderTest, SkipsUnknownChunksAndKeepsTwoChannels) {
  std::string bytes = WavBytes({0.1f, -0.1f, 0.2f, -0.2f}, 2, 44100);
  // An odd-sized chunk before "fmt " must be padded over, not misread.
  bytes.insert(12, std::string("LIST\x03\x00\x00\x00"
                               "abc\0",
                               12));
  // A null error pointer is allowed when the caller does not want the reason.
  auto decoded = engine::WavReader::Decode(bytes, nullptr);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->channels, 2);
  ASSERT_EQ(decoded->frames(), 2u);
  // Samples are interleaved, so index 1 is the second channel of the first frame.
  EXPECT_NEAR(decoded->samples[1], -0.1f, 1e-4f);
}

TEST(WavReaderTest, RefusesBrokenFilesWithAReason) {
  const std::string good = WavBytes({0.1f, 0.2f}, 1, 44100);
  // Overwrites bytes in a copy of the good file without changing its length, so each patched case
  // differs from a valid file in one header field only.
  auto with = [&](std::size_t at, std::string patch) {
    std::string s = good;
    s.replace(at, patch.size(), patch);
    return s;
  };
  struct Case {
    const char* label;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"format chunk cut short", good.substr(0, 30)},
      {"no data chunk", good.substr(0, 36)},
      {"zero channels", with(22, std::string("\0\0", 2))},
      {"compressed", with(20, std::string("\x55\0", 2))},
      {"block size lies", with(32, std::string("\x07\0", 2))},
      {"absurd sample rate", with(24, std::string("\x01\0\0\0", 4))},
      {"12-bit samples", with(34, std::string("\x0c\0", 2))},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::WavReader::Decode(c.bytes, &error)) << c.label;
    EXPECT_FALSE(error.empty()) << c.label;
  }
}

TEST(WavReaderTest, ADataChunkLongerThanTheFileKeepsTheSamplesThatArePresent) {
  std::string bytes = WavBytes({0.1f, 0.2f, 0.3f}, 1, 44100);
  // The declared length becomes 0x7fffffff, about 2 GB, over three real samples. The decoder has
  // to go by the bytes at hand, not by the header.
  bytes.replace(40, 4, std::string("\xff\xff\xff\x7f", 4));
  auto decoded = engine::WavReader::Decode(bytes, nullptr);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->frames(), 3u);
}

TEST(WavReaderTest, LoadedClipsAreResampledToTheMixerRateAndBrokenOnesAreLoggedOnce) {
  engine_test::TempFolder folder;
  const std::vector<float> halfSecond = audio_test::Sine(440, 0.5, 11025, 22050);
  ASSERT_TRUE(engine::Files::WriteAtomically(folder.path() / "tone.wav", WavBytes(halfSecond, 1, 22050)));
  ASSERT_TRUE(engine::Files::WriteAtomically(folder.path() / "broken.wav", "RIFF\x10\0\0\0WAVEjunk"));
  engine::Engine e;
  e.SetResources(std::make_unique<engine::Resources>(std::vector<std::filesystem::path>{folder.path()}));
  auto& audio = e.Subsystem<engine::AudioSystem>();

  auto tone = audio.LoadClip("tone.wav", "tone");
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->frequency(), engine::AudioSystem::kSampleRate);
  // Half a second is 11025 frames at 22050 Hz; twice as many frames with the length unchanged
  // means a mixer rate of 44100.
  EXPECT_EQ(tone->frames(), 22050u);
  EXPECT_NEAR(tone->length(), 0.5, 1e-9);
  EXPECT_EQ(audio.LoadClip("tone.wav", "tone"), tone) << "decoded once, then shared";

  engine_test::LogSpy log;
  EXPECT_FALSE(audio.LoadClip("broken.wav", "broken"));
  EXPECT_FALSE(audio.LoadClip("missing.wav", "missing"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "broken.wav"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "missing.wav"));
  // With the log emptied, the second failure of the same clip has to stay silent: it still returns
  // nothing but warns no more.
  engine::Log::Clear();
  EXPECT_FALSE(audio.LoadClip("broken.wav", "broken"));
  EXPECT_FALSE(log.HasAtLeast(engine::LogLevel::Warning));
}

}  // namespace
