/*
 * Runs the headless microphone with a steady level, a sound file or no device at all. A helper
 * installs it in an engine, records into a looping clip, plays that clip through the microphone
 * group and measures loudness at the voice, not at the output. Recording advances with the
 * engine's frames, so positions can be checked to the sample. Bad input has to end in silence,
 * with the rest still working.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../storage/LogSpy.hpp"
#include "../storage/TempFolder.hpp"
#include "AudioTestKit.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "engine/audio/Microphone.hpp"
#include "engine/backends/headless/HeadlessAudioMicrophone.hpp"
#include "engine/backends/headless/HeadlessAudioOutput.hpp"
#include "engine/core/Engine.hpp"
#include "engine/storage/Files.hpp"

namespace {

using Mic = engine::HeadlessAudioMicrophone;

const std::filesystem::path kSpokenSentence =
    std::filesystem::path(ORBALIS_GENERATED_ASSETS_DIR) / ".." / "fixtures" / "audio" / "spoken_sentence.wav";

// The ball's path: record a looping second at 44100 Hz, play it through the
// microphone group once samples arrived, measure the latest 256 each frame.
struct Listening {
  // Declared first so that it is destroyed last, after the voice and the clip that depend on its
  // audio system.
  engine::Engine e;
  engine::AudioSystem* audio;
  std::unique_ptr<engine::AudioVoice> voice;
  std::shared_ptr<engine::AudioClip> clip;

  explicit Listening(std::unique_ptr<engine::Microphone> mic) {
    audio = &e.InstallSubsystem(
        std::make_unique<engine::AudioSystem>(e, std::make_unique<engine::HeadlessAudioOutput>(), std::move(mic)));
    const auto devices = audio->microphone().Devices();
    // Without a device the voice and the clip stay null, so LoudestOver must not be called on such
    // an object.
    if (devices.empty()) return;
    clip = audio->microphone().Start(devices.front(), true, 1, 44100);
    voice = std::make_unique<engine::AudioVoice>(*audio);
    voice->SetClip(clip);
    voice->SetLoop(true);
    voice->SetOutputGroup(audio->mixer().FindGroup("MICROPHONE"));
  }
  // The highest loudness seen over `frames` frames.
  float LoudestOver(int frames) {
    float loudest = 0;
    std::vector<float> latest(256);
    for (int i = 0; i < frames; ++i) {
      e.RunFrame(1.0 / 60.0);
      // Playback waits until something has been recorded. The voice loops, so it normally needs
      // starting only once.
      if (!voice->isPlaying() && audio->microphone().GetPosition("") >= 1) voice->Play();
      // Reads the voice's own signal, ahead of the group's volume, so speech is measured even
      // though the microphone group is silent by default.
      voice->GetOutputData(latest, 0);
      loudest = std::max(loudest, audio_test::Loudness(latest));
    }
    return loudest;
  }
};

TEST(MicrophoneTest, ASpokenSentenceIsLoudEnoughAndSilenceIsNot) {
  ASSERT_TRUE(std::filesystem::exists(kSpokenSentence)) << "made at build time by espeak-ng";
  Listening speech(Mic::FromFile(kSpokenSentence.string()));
  // 120 frames are two seconds, and a loudness of 1.5 means an average amplitude of 0.015 over 256
  // samples.
  EXPECT_GT(speech.LoudestOver(120), 1.5f);

  Listening silence{std::make_unique<Mic>(Mic::Feed::Level)};
  EXPECT_LT(silence.LoudestOver(120), 1.5f);
  EXPECT_EQ(silence.LoudestOver(10), 0.0f);
}

TEST(MicrophoneTest, ALevelFeedGivesThatAverageAmplitude) {
  Listening level{std::make_unique<Mic>(Mic::Feed::Level)};
  ASSERT_TRUE(level.audio->microphone().FeedLevel(0.05f));
  // An average amplitude of 0.05 times 100 gives 5.
  EXPECT_NEAR(level.LoudestOver(30), 5.0f, 1e-3f);
  level.audio->microphone().FeedLevel(0);
  level.LoudestOver(3);  // what was heard before still sits in the latest samples
  EXPECT_EQ(level.LoudestOver(30), 0.0f) << "silence once the level drops";
}

TEST(MicrophoneTest, RecordingLoopsAOneSecondClipAndReportsItsPosition) {
  Listening level{std::make_unique<Mic>(Mic::Feed::Level)};
  ASSERT_TRUE(level.clip);
  EXPECT_EQ(level.clip->frames(), 44100u);
  EXPECT_EQ(level.clip->frequency(), 44100);
  EXPECT_EQ(level.audio->microphone().GetPosition(Mic::kDeviceName), 0) << "nothing before the first frame";
  level.e.RunFrame(1.0 / 60.0);
  // One frame of 1/60 s at 44100 Hz is 735 samples.
  EXPECT_EQ(level.audio->microphone().GetPosition(Mic::kDeviceName), 735);
  for (int i = 0; i < 60; ++i) level.e.RunFrame(1.0 / 60.0);
  // 61 frames have recorded 44835 samples; less the 44100 that fill the clip, the position is back
  // at 735.
  EXPECT_EQ(level.audio->microphone().GetPosition(Mic::kDeviceName), 735) << "wrapped after one second";
  EXPECT_TRUE(level.audio->microphone().IsRecording(Mic::kDeviceName));
}

TEST(MicrophoneTest, NoDeviceOrAnUnreadableFileNeverBlocksOrBreaks) {
  engine_test::LogSpy log;
  Listening none{std::make_unique<Mic>(Mic::Feed::None)};
  EXPECT_TRUE(none.audio->microphone().Devices().empty());
  EXPECT_FALSE(none.audio->microphone().Start("", true, 1, 44100));
  EXPECT_FALSE(none.audio->microphone().FeedLevel(0.5f));
  EXPECT_EQ(none.audio->microphone().GetPosition(""), 0);

  engine_test::TempFolder folder;
  const auto corrupt = folder.path() / "corrupt.wav";
  ASSERT_TRUE(engine::Files::WriteAtomically(corrupt, "RIFF....WAVEfmt garbage"));
  // A file that cannot be decoded must still give a device, since the measuring below needs the
  // voice made for it.
  Listening broken(Mic::FromFile(corrupt.string()));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "corrupt.wav"));
  EXPECT_EQ(broken.LoudestOver(30), 0.0f);
  Listening missing(Mic::FromFile((folder.path() / "nowhere.wav").string()));
  EXPECT_EQ(missing.LoudestOver(5), 0.0f);
}

}  // namespace
