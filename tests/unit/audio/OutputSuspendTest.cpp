/*
 * Checks when the audio output is put to sleep and woken, first through the AudioSystem with a
 * fake device, then on SdlAudioOutput itself. In the first half, voices and mixer levels queue
 * commands to the MixerCore, and PumpOutput drives the fake, which renders from that core and
 * records what it heard. Comparing the core's sent and processed sequence numbers shows whether
 * commands still wait. In the second half no AudioSystem takes part: the tests send Play commands
 * straight to a core and watch the ended generation in its status.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/AudioStream.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "engine/audio/Microphone.hpp"
#include "engine/audio/MixerCore.hpp"
#include "engine/audio/StreamVoice.hpp"
#include "engine/backends/sdl/SdlAudioOutput.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"

namespace {

constexpr int kRate = engine::AudioSystem::kSampleRate;
// At 44100 samples a second one such frame is 735 samples long.
constexpr double kFrame = 1.0 / 60;

// A device as the mixer sees one: it begins suspended, pulls each frame's
// length while running and nothing at all while suspended, and keeps what it
// heard (left channel).
class DeviceLikeOutput : public engine::AudioOutput {
 public:
  // The core is borrowed, not owned. Resume reads it, so Open has to come first.
  void Open(engine::MixerCore& core) override { core_ = &core; }
  void Close() override { core_ = nullptr; }
  void Suspend() override {
    suspended = true;
    ++suspends;
  }
  void Resume() override {
    suspended = false;
    ++resumes;
    // Notes how many commands had been sent at the moment of waking, which lets a test tell
    // whether the output woke before or after a sound's command was queued.
    sentWhenResumed = core_->sentSequence();
  }
  void Pump(double seconds) override {
    if (!core_ || suspended) return;
    // Rounded to the nearest sample: a frame of 1/60 s gives 735 frames, so 1470 interleaved
    // floats, of which the even ones are the left channel.
    const int frames = static_cast<int>(seconds * kRate + 0.5);
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    core_->Render(stereo.data(), frames);
    for (int f = 0; f < frames; ++f) heard.push_back(stereo[2 * f]);
  }

  bool suspended = true;
  int suspends = 0;
  int resumes = 0;
  std::uint64_t sentWhenResumed = 0;
  std::vector<float> heard;

 private:
  engine::MixerCore* core_ = nullptr;
};

class OutputSuspendTest : public ::testing::Test {
 protected:
  OutputSuspendTest() {
    auto owned = std::make_unique<DeviceLikeOutput>();
    // The plain pointer is taken before ownership moves into the audio system, and stays good for
    // as long as that system lives.
    output = owned.get();
    audio = &e.InstallSubsystem(std::make_unique<engine::AudioSystem>(e, std::move(owned), nullptr));
  }

  void Pump(double seconds) {
    // The small margin keeps rounding errors in the summed time from adding a frame: 0.1 s is 6
    // frames, 4410 samples. Only the audio step runs here, not a whole engine frame, so the clock
    // is not advanced.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) audio->PumpOutput(kFrame);
  }
  // Runs frames until the output lets go; fails the test if it never does.
  void PumpUntilSuspended() {
    // The limit of 600 frames is ten seconds of sound, so an output that never sleeps fails the
    // test instead of hanging it. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    for (int i = 0; i < 600 && !output->suspended; ++i) audio->PumpOutput(kFrame);
    ASSERT_TRUE(output->suspended);
  }
  // The caller has to hold on to the returned voice for as long as the sound matters, since the
  // voice ends with its pointer.
  std::unique_ptr<engine::AudioVoice> Play(const std::vector<float>& samples, bool loop = false) {
    auto voice = std::make_unique<engine::AudioVoice>(*audio);
    voice->SetClip(audio_test::MonoClip("click", samples));
    voice->SetLoop(loop);
    voice->Play();
    return voice;
  }

  engine::Engine e;
  DeviceLikeOutput* output = nullptr;
  engine::AudioSystem* audio = nullptr;
};

TEST_F(OutputSuspendTest, TheOutputGoesOnlyAfterTheLastSoundHasEndedAndSilenceHasLasted) {
  const std::vector<float> click = audio_test::Sine(441, 0.5, kRate / 2);  // half a second
  auto voice = Play(click);
  Pump(0.4);
  EXPECT_FALSE(output->suspended) << "a sound still plays";
  while (voice->isPlaying()) audio->PumpOutput(kFrame);
  // Stops two frames short of the hold; the three frames after that carry the silence one frame
  // past it.
  Pump(engine::AudioSystem::kSilenceBeforeSuspend - 2 * kFrame);
  EXPECT_FALSE(output->suspended) << "a short silence keeps the device";
  Pump(3 * kFrame);
  EXPECT_TRUE(output->suspended);
  EXPECT_TRUE(audio->outputSuspended());
}

TEST_F(OutputSuspendTest, AMovingScreenKeepsTheOutputUntilAFrameInWhichNothingMoves) {
  auto voice = Play(audio_test::Sine(441, 0.5, 100));
  // The click lasts 100 samples, so nearly all of these four seconds are silent. Only the mark set
  // before each pump keeps the output awake.
  for (int frame = 0; frame < 240; ++frame) {
    e.clock().MarkIdleMotion();  // the float goes on
    audio->PumpOutput(kFrame);
  }
  EXPECT_FALSE(output->suspended) << "silent for long, but every frame moved";
  e.clock().Advance(kFrame);  // a frame begins with nothing marked
  // One pump is enough, because the silence has long lasted and only the motion stood in the way.
  audio->PumpOutput(kFrame);
  EXPECT_TRUE(audio->outputSuspended());
  Pump(2);
  EXPECT_EQ(output->suspends, 1) << "suspended once, not again every frame";
}

TEST_F(OutputSuspendTest, LoopingAndPausedVoicesKeepTheOutput) {
  auto loop = Play(audio_test::Sine(441, 0.5, 1000), true);
  Pump(3);
  EXPECT_FALSE(output->suspended) << "a loop never ends";
  loop->Pause();
  Pump(3);
  EXPECT_FALSE(output->suspended) << "a paused voice may go on at any moment";
  // Stopping takes away the last reason to stay awake, so the output may now go after the usual
  // silence.
  loop->Stop();
  PumpUntilSuspended();
}

TEST_F(OutputSuspendTest, TheOutputBeginsAsleepAndOnlyWhatCanSoundWakesIt) {
  EXPECT_TRUE(audio->outputSuspended());
  EXPECT_TRUE(output->suspended);
  ASSERT_TRUE(audio->mixer().SetFloat("masterLvl", -6));  // a level restored at start
  // The level's command stays in the queue through these two seconds, as a suspended output
  // renders nothing. That is why the processed sequence stays behind the sent one.
  Pump(2);
  EXPECT_EQ(output->resumes, 0) << "a session that plays nothing never wakes the output";
  EXPECT_LT(audio->core().processedSequence(), audio->core().sentSequence()) << "the level waits for a sound";

  // Taken just before Play to bracket the wake-up: the count noted in Resume may not be lower than
  // this, and must be lower than the count after Play, so at least one command was queued after
  // waking.
  const std::uint64_t sentBefore = audio->core().sentSequence();
  auto voice = Play(audio_test::Sine(441, 0.5, 100));
  EXPECT_EQ(output->resumes, 1);
  EXPECT_GE(output->sentWhenResumed, sentBefore);
  EXPECT_LT(output->sentWhenResumed, audio->core().sentSequence()) << "woken before the sound's command is queued";
}

TEST_F(OutputSuspendTest, ASoundIsHeardWholeFromItsFirstSample) {
  struct Case {
    const char* when;
    bool afterSilence;
  };
  // Both cases share one fixture. The first meets the output asleep as it began; the second has to
  // play a sound out and wait for sleep again.
  for (const Case& c : {Case{"the session's first sound", false}, Case{"a sound after silence", true}}) {
    SCOPED_TRACE(c.when);
    if (c.afterSilence) {
      auto earlier = Play(audio_test::Sine(441, 0.5, 100));
      while (earlier->isPlaying()) audio->PumpOutput(kFrame);
      PumpUntilSuspended();
    }
    ASSERT_TRUE(output->suspended);
    // Drops what earlier sounds left behind, so that index 0 is the first sample rendered after
    // waking.
    output->heard.clear();
    const std::vector<float> click = audio_test::Sine(882, 0.5, 2000);
    auto voice = Play(click);
    EXPECT_FALSE(output->suspended) << "resumed as the sound is asked for, before the frame's audio step";
    // Six frames give 4410 samples, enough for the 2000 of the click. The comparison is exact, so
    // one sample lost, shifted or scaled at waking would fail it.
    Pump(0.1);
    ASSERT_GE(output->heard.size(), click.size());
    EXPECT_EQ(std::vector<float>(output->heard.begin(), output->heard.begin() + 2000), click);
    EXPECT_FALSE(voice->isPlaying());
  }
}

TEST_F(OutputSuspendTest, AStreamStartedWhileSuspendedPlays) {
  PumpUntilSuspended();
  output->heard.clear();
  engine::StreamVoice voice(*audio);
  auto stream = std::make_shared<engine::AudioStream>("speech");
  voice.Play(stream);
  EXPECT_FALSE(output->suspended);
  // Three frames, 2205 samples, go by with nothing written. They must neither end the voice nor
  // eat into the words that come later.
  Pump(0.05);  // the writer is late: the voice plays silence and waits
  const std::vector<float> words = audio_test::Sine(300, 0.4, 3000);
  stream->Write(words.data(), words.size());
  stream->Finish();
  Pump(2);  // played out, then silent for longer than the hold
  // Where the words begin depends on how long the voice waited, so the place is searched for
  // rather than assumed.
  const auto first = std::find_if(output->heard.begin(), output->heard.end(), [](float s) { return s != 0.0f; });
  ASSERT_NE(first, output->heard.end());
  const auto at = static_cast<std::size_t>(first - output->heard.begin());
  ASSERT_GE(output->heard.size(), at + words.size());
  // A sine starts at zero: compare from its first sample, one before the first non-zero one.
  EXPECT_EQ(std::vector<float>(output->heard.begin() + static_cast<std::ptrdiff_t>(at - 1),
                               output->heard.begin() + static_cast<std::ptrdiff_t>(at - 1 + words.size())),
            words);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_TRUE(output->suspended) << "suspended again once the stream has played out";
}

TEST_F(OutputSuspendTest, CommandsThatMakeNoSoundWaitInOrderAndNeverFillTheQueue) {
  auto voice = Play(audio_test::Sine(441, 0.5, 100));
  PumpUntilSuspended();
  // The three commands from here on change a level or end a sound, none can be heard, and so they
  // must stay queued while the output sleeps.
  ASSERT_TRUE(audio->mixer().SetFloat("masterLvl", -80));
  voice->SetVolume(0.5f);
  voice->Stop();
  Pump(1);
  EXPECT_TRUE(output->suspended) << "levels and a stop wake nothing";

  output->heard.clear();
  // Waking for this sound also works off the waiting commands, in the order they were sent. The
  // master's -80 therefore applies before the new click, which must come out all but silent.
  auto next = Play(audio_test::Sine(882, 0.5, 4000));
  EXPECT_FALSE(output->suspended);
  Pump(0.1);
  ASSERT_GE(output->heard.size(), 4000u);
  // The level falls over the first block, as any change of level does.
  EXPECT_LT(audio_test::Peak(std::vector<float>(output->heard.begin() + 512, output->heard.begin() + 4000)), 1e-3f)
      << "the silenced master, sent while suspended, was taken before the sound";

  PumpUntilSuspended();
  // The two levels alternate so that no call repeats the one before. No sound is asked for, yet
  // after the next pump the output must be awake and the queue worked off: the sheer number of
  // waiting commands is reason enough to wake.
  for (int i = 0; i < 3000; ++i) voice->SetVolume(i % 2 ? 0.25f : 0.75f);  // a slider dragged for long
  audio->PumpOutput(kFrame);
  EXPECT_FALSE(output->suspended);
  EXPECT_EQ(audio->core().processedSequence(), audio->core().sentSequence());
}

// The SDL output against SDL's own device (the dummy driver in tests).
engine::MixerCore::Command PlayCommand(const engine::AudioClip& clip, std::uint32_t generation) {
  engine::MixerCore::Command play;
  play.kind = engine::MixerCore::Command::Kind::Play;
  // The command carries only the clip's address, so the caller must keep the clip alive while it
  // may be rendered.
  play.clip = &clip;
  // The core reports this number back as the ended generation, which tells the end of this sound
  // from that of an earlier one.
  play.generation = generation;
  return play;
}

// The device's thread renders on its own clock: wait for it, without judging how long it takes.
bool WaitForTheEnd(engine::MixerCore& core, std::uint32_t generation) {
  // Up to 5000 sleeps of at least a millisecond give the device five seconds or more, and the loop
  // leaves as soon as the generation shows up. The last look after the loop decides the result.
  for (int i = 0; i < 5000 && core.status(0).endedGeneration.load() != generation; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return core.status(0).endedGeneration.load() == generation;
}

TEST(SdlAudioOutputTest, NoDeviceUntilTheFirstSoundThenClosedOnSuspendAndOpenedAgain) {
  // Compared with its earlier state rather than with zero, since something else in the same
  // process may have started SDL's audio already.
  const std::uint32_t audioBefore = SDL_WasInit(SDL_INIT_AUDIO);
  engine::MixerCore core(kRate, std::vector<int>{0});  // the output bus alone
  // Declared after the core, so it is destroyed first and never outlives what it renders from.
  engine::SdlAudioOutput output;
  output.Open(core);
  EXPECT_FALSE(output.deviceOpen());
  EXPECT_FALSE(output.fallingBack());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), audioBefore) << "SDL's audio is not even started before a sound";

  const auto clip = audio_test::MonoClip("click", audio_test::Sine(441, 0.5, 100));
  ASSERT_TRUE(core.Send(PlayCommand(*clip, 1)));
  // Pump renders only when the output is falling back to the main thread. Here it is merely not
  // open yet, so the command has to wait.
  output.Pump(kFrame);
  EXPECT_LT(core.processedSequence(), core.sentSequence()) << "nothing renders before the device opens";

  output.Resume();
  if (!output.deviceOpen()) GTEST_SKIP() << "no audio device here";
  EXPECT_TRUE(WaitForTheEnd(core, 1)) << "the sound sent before the device opened played to its end";

  output.Suspend();
  EXPECT_FALSE(output.deviceOpen());
  EXPECT_FALSE(output.fallingBack());
  // Sent with no device open. Generation 2 keeps the wait below from being satisfied by the end of
  // the first sound.
  ASSERT_TRUE(core.Send(PlayCommand(*clip, 2)));
  output.Resume();
  EXPECT_TRUE(output.deviceOpen());
  EXPECT_TRUE(WaitForTheEnd(core, 2)) << "the sound sent while closed played to its end";
  output.Close();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), audioBefore);
}

TEST(SdlAudioOutputTest, AnAudioThatWillNotStartIsSaidOnceAndTheMixGoesOnOnTheMainThread) {
  // The driver hint counts only when SDL's audio starts, so with audio already running the failure
  // could not be brought about.
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL's audio is already started here";
  engine::MixerCore core(kRate, std::vector<int>{0});
  engine::SdlAudioOutput output;
  output.Open(core);
  const auto clip = audio_test::MonoClip("click", audio_test::Sine(441, 0.5, 100));
  // The warnings are counted at the end, and older entries would spoil the count.
  engine::Log::Clear();
  // Override priority beats a driver named in the environment. The hint is reset straight after
  // the attempt so that later tests get their usual driver.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  output.Resume();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  EXPECT_FALSE(output.deviceOpen());
  EXPECT_TRUE(output.fallingBack());

  ASSERT_TRUE(core.Send(PlayCommand(*clip, 1)));
  // With no device thread, this call does the rendering. One frame is 735 samples and the clip
  // only 100, so the sound also ends within it.
  output.Pump(kFrame);
  EXPECT_EQ(core.processedSequence(), core.sentSequence()) << "rendered by the frame, as no device does it";
  EXPECT_EQ(core.status(0).endedGeneration.load(), 1u);

  output.Suspend();
  output.Resume();  // it does not try again, nor say it again
  const auto said = std::count_if(engine::Log::Entries().begin(), engine::Log::Entries().end(),
                                  [](const engine::LogEntry& e) {
                                    return e.level == engine::LogLevel::Warning &&
                                           e.text.find("[SdlAudioOutput]") != std::string::npos;
                                  });
  EXPECT_EQ(said, 1);
  output.Close();
}

}  // namespace
