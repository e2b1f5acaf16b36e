/*
 * Compares clips decoded ahead of time on a worker with clips decoded on request, using a good
 * file, a broken one and a name that does not exist. Prefetching returns no result; LoadClip hands
 * over the clip, and that is also when a failure is reported. Engines are made separately over the
 * same folder, so a clip loaded by one is not simply handed out by another.
 */
#include <gtest/gtest.h>

#include "../storage/LogSpy.hpp"
#include "../storage/TempFolder.hpp"
#include "AudioTestKit.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Resources.hpp"

namespace {

// Sounds decoded on the worker are the same sounds, with the same warnings,
// as ones decoded when asked for.
class ClipPrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 11025 frames at 22050 Hz are half a second of sound.
    const std::vector<float> tone = audio_test::Sine(440, 0.5, 11025, 22050);
    ASSERT_TRUE(engine::Files::WriteAtomically(folder.path() / "tone.wav", audio_test::WavBytes(tone, 1, 22050)));
    ASSERT_TRUE(engine::Files::WriteAtomically(folder.path() / "broken.wav", "RIFF\x10\0\0\0WAVEjunk"));
  }
  std::unique_ptr<engine::Engine> MakeEngine() {
    auto e = std::make_unique<engine::Engine>();
    e->SetResources(std::make_unique<engine::Resources>(std::vector<std::filesystem::path>{folder.path()}));
    return e;
  }
  engine_test::TempFolder folder;
};

TEST_F(ClipPrefetchTest, PrefetchedClipsMatchDirectOnesAndWarnOnceWhenPlayed) {
  auto direct = MakeEngine();
  auto expected = direct->Subsystem<engine::AudioSystem>().LoadClip("tone.wav", "tone");
  ASSERT_TRUE(expected);

  auto e = MakeEngine();
  auto& audio = e->Subsystem<engine::AudioSystem>();
  engine_test::LogSpy log;
  audio.PrefetchClips({{"tone.wav", "tone"}, {"broken.wav", "broken"}, {"missing.wav", "missing"}});
  audio.PrefetchClips({{"tone.wav", "tone"}});  // asked twice: decoded once
  auto tone = audio.LoadClip("tone.wav", "tone");
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->name(), "tone");
  ASSERT_EQ(tone->frames(), expected->frames());
  // The clip is mono, so its frame count is also its sample count and the ranges cover all of it.
  EXPECT_EQ(std::vector<float>(tone->data(), tone->data() + tone->frames()),
            std::vector<float>(expected->data(), expected->data() + expected->frames()));
  // Compares pointers, not samples: a second request must return the very same clip.
  EXPECT_EQ(audio.LoadClip("tone.wav", "tone"), tone) << "then shared";

  // The worker may or may not have reached the broken file by now; either way, no warning may
  // appear before someone asks for it.
  EXPECT_FALSE(log.Has(engine::LogLevel::Warning, "broken.wav")) << "a bad sound is reported when it is wanted";
  EXPECT_FALSE(audio.LoadClip("broken.wav", "broken"));
  EXPECT_FALSE(audio.LoadClip("missing.wav", "missing"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "broken.wav"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "missing.wav"));
  // With the earlier warnings gone, the next check sees only what the repeated request logs: it
  // fails again, but quietly.
  engine::Log::Clear();
  EXPECT_FALSE(audio.LoadClip("broken.wav", "broken"));
  EXPECT_FALSE(log.HasAtLeast(engine::LogLevel::Warning));
}

TEST_F(ClipPrefetchTest, AnEngineGoingAwayWhileClipsDecodeWaitsForTheWorker) {
  // Each engine is destroyed at the end of its round, with decoding possibly still under way.
  // Repeating this varies how far the worker has got; the test passes by neither crashing nor
  // hanging.
  for (int round = 0; round < 20; ++round) {
    auto e = MakeEngine();
    e->Subsystem<engine::AudioSystem>().PrefetchClips({{"tone.wav", "tone"}, {"broken.wav", "broken"}});
  }
}

}  // namespace
