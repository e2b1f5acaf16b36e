/*
 * Tests how a tool measures the loudness of the microphone and what it does when it cannot. Open
 * plays the microphone through the audio source beside the component into a given mixer group, and
 * Loudness then follows the latest samples; StayClosed only routes the source. A headless
 * microphone takes the place of the device, so a test sets the level with FeedLevel and runs
 * frames until the new samples have come through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../storage/LogSpy.hpp"
#include "app/triggers/MicrophoneLevel.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/backends/headless/HeadlessAudioMicrophone.hpp"
#include "engine/backends/headless/HeadlessAudioOutput.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "tests/support/HeadlessAudio.hpp"

namespace {

using app::MicrophoneLevel;
using Mic = engine::HeadlessAudioMicrophone;

class MicrophoneLevelTest : public ::testing::Test {
 protected:
  MicrophoneLevelTest() { test::InstallHeadlessAudio(e); }

  // A tool's object: its audio source and the level beside it.
  MicrophoneLevel* Tool(bool withSource = true) {
    // Without a source the object stands for a wrongly assembled tool. The listener's name appears
    // in brackets at the start of each log line that the tests look for.
    engine::GameObject* object = e.scene().CreateObject("Tool");
    if (withSource) object->AddComponent<engine::AudioSource>();
    auto* level = object->AddComponent<MicrophoneLevel>();
    level->listener = "Tool";
    return level;
  }
  engine::AudioSource* SourceOf(MicrophoneLevel* level) {
    return level->gameObject()->GetComponent<engine::AudioSource>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.0 / 60.0);
  }
  engine::AudioMixerGroup MicGroup() { return e.Subsystem<engine::AudioSystem>().mixer().FindGroup("MICROPHONE"); }
  int Lines(const std::string& text) {
    int lines = 0;
    for (const auto& entry : engine::Log::Entries())
      if (entry.text.find(text) != std::string::npos) ++lines;
    return lines;
  }

  engine::Engine e;
  engine_test::LogSpy log;
};

TEST_F(MicrophoneLevelTest, TheAverageVolumeIsTheMeanOfTheLatest256Samples) {
  std::vector<float> samples(300, 1.0f);  // the oldest 44 do not count
  // Indices 44 to 299 are the 256 samples that count. Their signs alternate, so a plain mean would
  // be 0 and only the mean of the absolute values gives 0.02. Counting the old ones too would give
  // about 0.16.
  for (std::size_t i = 44; i < samples.size(); ++i) samples[i] = i % 2 ? 0.02f : -0.02f;
  EXPECT_NEAR(MicrophoneLevel::AverageVolume(samples), 0.02f, 1e-6f);
  // 128 samples of 0.5 spread over 256 places give 0.25.
  EXPECT_FLOAT_EQ(MicrophoneLevel::AverageVolume(std::vector<float>(128, 0.5f)), 0.25f)
      << "missing samples count as silence";
  EXPECT_FLOAT_EQ(MicrophoneLevel::AverageVolume({}), 0);
}

TEST_F(MicrophoneLevelTest, AnOpenedMicrophonePlaysIntoItsGroupAndItsLevelFollowsTheVoice) {
  MicrophoneLevel* level = Tool();
  auto& mic = e.Subsystem<engine::AudioSystem>().microphone();
  EXPECT_EQ(level->Loudness(), 0) << "closed: nothing plays";
  level->Open(MicGroup());
  EXPECT_TRUE(level->isOpen());
  engine::AudioSource* source = SourceOf(level);
  EXPECT_EQ(source->outputAudioMixerGroup(), MicGroup());
  EXPECT_TRUE(source->loop());
  Frames(3);
  EXPECT_TRUE(source->isPlaying()) << "plays once the first samples are in";
  mic.FeedLevel(0.02f);
  // Enough frames for the earlier samples to leave the window that the mean is taken over.
  Frames(20);
  EXPECT_NEAR(level->Loudness(), 2.0f, 0.05f) << "the mean amplitude times 100";
  mic.FeedLevel(0);
  Frames(20);
  EXPECT_NEAR(level->Loudness(), 0, 1e-6f);
  // Opening again while open must not restart the source, which would cut off the sound and empty
  // the level for a moment.
  level->Open(MicGroup());
  EXPECT_TRUE(source->isPlaying()) << "a second opening keeps the recording";
}

// The level is read from the latest samples only, so a window must not fall
// to its still rate while a trigger listens; closed, the tool asks nothing.
TEST_F(MicrophoneLevelTest, ListeningKeepsFramesComingClosedItDoesNot) {
  MicrophoneLevel* closed = Tool();
  // The closed tool is checked first and left in the scene, so the idle motion seen later can only
  // come from the one that was opened.
  closed->StayClosed(e.Subsystem<engine::AudioSystem>().mixer().master());
  Frames(3);
  EXPECT_FALSE(e.clock().idleMotion()) << "closed";
  Tool()->Open(MicGroup());
  Frames(3);
  EXPECT_TRUE(e.clock().idleMotion()) << "listening";
}

TEST_F(MicrophoneLevelTest, ClosedItPlaysIntoTheGroupItIsGiven) {
  MicrophoneLevel* level = Tool();
  const engine::AudioMixerGroup master = e.Subsystem<engine::AudioSystem>().mixer().master();
  level->StayClosed(master);
  EXPECT_EQ(SourceOf(level)->outputAudioMixerGroup(), master);
  EXPECT_FALSE(level->isOpen());
}

TEST_F(MicrophoneLevelTest, WithoutADeviceOrASourceItStaysClosedAndSaysSoOnce) {
  // Installed before the tool opens, so that Open meets a microphone with no feed.
  e.InstallSubsystem(std::make_unique<engine::AudioSystem>(e, std::make_unique<engine::HeadlessAudioOutput>(),
                                                           std::make_unique<Mic>(Mic::Feed::None)));
  MicrophoneLevel* level = Tool();
  level->Open(MicGroup());
  level->Open(MicGroup());
  Frames(200);
  EXPECT_FALSE(level->isOpen());
  EXPECT_EQ(level->Loudness(), 0);
  // Two openings and 200 frames in between and after give only one line, so neither a retry nor a
  // per-frame check may log again.
  EXPECT_EQ(Lines("[Tool] there is no microphone: the voice trigger cannot hear"), 1);

  MicrophoneLevel* sourceless = Tool(false);
  sourceless->Open(MicGroup());
  EXPECT_FALSE(sourceless->isOpen());
  // There is still no microphone here, yet the missing source is what gets reported, and as an
  // error.
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "[Tool] no audio source to play the microphone through"));
}

}  // namespace
