/*
 * Follows samples from a writer to the renderer: a resampler fed in pieces, a block-based stream
 * shared by a writer and a reader, and a voice that plays such a stream through the audio system.
 * Running out of samples ends nothing by itself; a stream is drained, and its voice stops, only
 * after Finish has been called and the rest has been read. Inputs are seeded or computed, so
 * samples are compared for exact equality. The voice tests also watch ownership through weak
 * pointers, since an old stream may be freed only after a render and a collection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioStream.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Resampler.hpp"
#include "engine/audio/StreamResampler.hpp"
#include "engine/audio/StreamVoice.hpp"
#include "engine/core/Engine.hpp"

namespace {

using engine::AudioStream;

// The fixed seed makes a failure repeatable, and noise has no period that could hide dropped or
// swapped samples as a tone might.
std::vector<float> Noise(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> sample(-0.9f, 0.9f);
  std::vector<float> out(count);
  for (float& s : out) s = sample(random);
  return out;
}

// The left channel of interleaved stereo.
std::vector<float> Left(const std::vector<float>& stereo) {
  // Frame i has its left sample at 2 * i, so 1024 interleaved samples give 512.
  std::vector<float> left(stereo.size() / 2);
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
  return left;
}

TEST(StreamResamplerTest, PieceByPieceGivesExactlyWhatTheWholeConversionGives) {
  struct Case {
    int from, to;
    std::size_t piece;
  };
  // Pieces of one sample, odd sizes, espeak's 20 ms and 60 ms buffers, and the whole at once.
  const std::vector<float> input = Noise(5003, 7);
  // At 22050 Hz, 441 samples last 20 ms and 1323 last 60 ms. The input is 11 * 441 + 152 samples
  // long, so the final push can be shorter than the others.
  for (const Case& c : {Case{22050, 44100, 1}, Case{22050, 44100, 7}, Case{22050, 44100, 441},
                        Case{22050, 44100, 1323}, Case{22050, 44100, 5003}, Case{16000, 44100, 13},
                        Case{48000, 44100, 100}, Case{44100, 22050, 3}, Case{44100, 44100, 17}}) {
    engine::StreamResampler resampler(c.from, c.to);
    std::vector<float> streamed;
    for (std::size_t at = 0; at < input.size(); at += c.piece)
      resampler.Push(input.data() + at, std::min(c.piece, input.size() - at), streamed);
    // Only now does the resampler know that no more input follows, so any output held back for
    // later samples must come out before the sizes are compared.
    resampler.Finish(streamed);
    const std::vector<float> whole = engine::Resampler::Convert(input, 1, c.from, c.to);
    ASSERT_EQ(streamed.size(), whole.size()) << c.from << "->" << c.to << " by " << c.piece;
    for (std::size_t i = 0; i < whole.size(); ++i)
      ASSERT_EQ(streamed[i], whole[i]) << c.from << "->" << c.to << " by " << c.piece << " at " << i;
  }
  // Finishing without any input must add nothing, not even a tail of zeros.
  engine::StreamResampler nothing(22050, 44100);
  std::vector<float> out;
  nothing.Finish(out);
  EXPECT_TRUE(out.empty());
}

TEST(AudioStreamTest, ReadsBackInOrderAcrossBlocksAndGivesBackWhatWasPlayed) {
  // Ten full blocks and 123 samples more, so the last block is only partly filled.
  const std::vector<float> input = Noise(10 * AudioStream::kBlockSamples + 123, 3);
  AudioStream stream("test");
  std::vector<float> out;
  std::vector<float> chunk(1000);
  std::size_t written = 0;
  std::size_t mostHeld = 0;
  // Writes of 700 and reads of 1000: the reader catches up and runs dry over and over.
  while (written < input.size() || out.size() < input.size()) {
    const std::size_t piece = std::min<std::size_t>(700, input.size() - written);
    stream.Write(input.data() + written, piece);
    written += piece;
    // Finish comes before the last read, so the final piece is read from a finished stream. The
    // check below holds even then, because being drained also needs everything to have been read.
    if (written == input.size()) stream.Finish();
    EXPECT_FALSE(stream.drained());
    const std::size_t got = stream.Read(chunk.data(), chunk.size());
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    // Taken after each read, when blocks already played should have been given back.
    mostHeld = std::max(mostHeld, stream.blocksHeld());
  }
  EXPECT_EQ(out, input);
  EXPECT_TRUE(stream.drained());
  EXPECT_EQ(stream.Read(chunk.data(), chunk.size()), 0u);
  // Playback keeps pace with writing, so the stream never holds the whole.
  EXPECT_LE(mostHeld, 3u);

  AudioStream unfinished("test");
  unfinished.Write(input.data(), 10);
  EXPECT_EQ(unfinished.Read(chunk.data(), chunk.size()), 10u);
  EXPECT_FALSE(unfinished.drained()) << "read dry is not the end while the writer may still write";
}

TEST(AudioStreamTest, AWriterThreadAndAReaderSeeTheSameSamplesInOrder) {
  constexpr std::size_t kCount = 300000;
  std::vector<float> input(kCount);
  // Division by 65536, a power of two, is exact in float. The pattern repeats only after 65536
  // samples, far more than one write of at most 3000, so a lost or swapped piece breaks the
  // comparison.
  for (std::size_t i = 0; i < kCount; ++i) input[i] = static_cast<float>(i % 65536) / 65536.0f;
  AudioStream stream("test");
  std::thread writer([&] {
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> size(1, 3000);
    for (std::size_t at = 0; at < kCount;) {
      const std::size_t piece = std::min(size(random), kCount - at);
      stream.Write(input.data() + at, piece);
      at += piece;
    }
    stream.Finish();
  });
  std::vector<float> out;
  out.reserve(kCount);
  std::vector<float> block(512);
  // An empty read is no reason to leave, since the writer may only be behind; the loop ends once
  // the stream is finished and fully read.
  while (!stream.drained()) {
    const std::size_t got = stream.Read(block.data(), block.size());
    out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    if (got == 0) std::this_thread::yield();
  }
  // The thread uses the stream and the input by reference, so it must have ended before they go
  // out of scope; destroying a thread that is still joinable would also terminate the program.
  writer.join();
  EXPECT_EQ(out, input);
}

class StreamVoiceTest : public ::testing::Test {
 protected:
  engine::Engine e;
  // Members are built in this order and destroyed in reverse: the engine must exist before the
  // reference and the voice, and it outlives both.
  engine::AudioSystem& audio = e.Subsystem<engine::AudioSystem>();
  engine::StreamVoice voice{audio};

  // Lets the audio system free what the renderer has let go of.
  void Collect() { audio.PumpOutput(0); }
};

TEST_F(StreamVoiceTest, ADryStreamPlaysSilenceAndGoesOnUntilItIsFinishedAndPlayedOut) {
  auto stream = std::make_shared<AudioStream>("speech");
  voice.Play(stream);
  EXPECT_EQ(audio_test::Peak(audio_test::Render(audio, 512)), 0.0f);
  EXPECT_TRUE(voice.isPlaying()) << "nothing written yet is not the end";

  const std::vector<float> first = audio_test::Sine(441, 0.5, 300);
  stream->Write(first.data(), first.size());
  std::vector<float> played = Left(audio_test::Render(audio, 512));
  // Only 300 samples were written for 512 frames, so the first 300 come through unchanged and the
  // other 212 are silence.
  EXPECT_EQ(std::vector<float>(played.begin(), played.begin() + 300), first);
  EXPECT_EQ(audio_test::Peak(played, 300), 0.0f);
  EXPECT_TRUE(voice.isPlaying()) << "running dry is not the end";

  const std::vector<float> second = audio_test::Sine(882, 0.25, 700);
  stream->Write(second.data(), second.size());
  stream->Finish();
  played = Left(audio_test::Render(audio, 512));
  EXPECT_EQ(played, std::vector<float>(second.begin(), second.begin() + 512));
  EXPECT_TRUE(voice.isPlaying()) << "finished but not yet played out";
  // Of the 700 samples, 512 went out in the render before; this one plays the remaining 188 and so
  // reaches the end.
  played = Left(audio_test::Render(audio, 512));
  EXPECT_EQ(std::vector<float>(played.begin(), played.begin() + 188), std::vector<float>(second.begin() + 512, second.end()));
  EXPECT_FALSE(voice.isPlaying());

  const std::weak_ptr<AudioStream> alive = stream;
  // The test's own reference has to go first, or the weak pointer could never expire. Then the
  // voice lets go, and the collection frees what the audio system still holds.
  stream.reset();
  voice.ReleaseEnded();
  Collect();
  EXPECT_TRUE(alive.expired()) << "played out, it is given back without waiting for the next";
}

TEST_F(StreamVoiceTest, AStopOrANewStreamLetsGoOfTheOldOneOnceTheRendererHasPassed) {
  const std::vector<float> tone = audio_test::Sine(441, 0.5, 4000);
  auto first = std::make_shared<AudioStream>("speech");
  first->Write(tone.data(), tone.size());
  std::weak_ptr<AudioStream> firstAlive = first;
  // Moved in, so the test keeps no owning reference and the weak pointer shows only what the voice
  // and the audio system hold.
  voice.Play(std::move(first));
  audio_test::Render(audio, 512);

  // Replaced mid-way: the new stream plays from its start, the old one is freed.
  auto second = std::make_shared<AudioStream>("speech");
  const std::vector<float> level(1000, -0.25f);
  second->Write(level.data(), level.size());
  std::weak_ptr<AudioStream> secondAlive = second;
  voice.Play(std::move(second));
  EXPECT_FALSE(firstAlive.expired()) << "the renderer may still be reading it";
  // This render takes the renderer past the switch. Only after it can the collection free the
  // first stream, which is why the order here is replace, render, collect.
  const std::vector<float> played = Left(audio_test::Render(audio, 512));
  EXPECT_EQ(played, std::vector<float>(512, -0.25f));
  Collect();
  EXPECT_TRUE(firstAlive.expired());

  voice.Stop();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(audio_test::Peak(audio_test::Render(audio, 512)), 0.0f);
  Collect();
  EXPECT_TRUE(secondAlive.expired());
}

}  // namespace
