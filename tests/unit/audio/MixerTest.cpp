/*
 * Checks what the mixer does to the sound of voices, and how voices move through their clips. A
 * test gives a voice a clip and a group, starts it, renders frames straight from the mixer and
 * looks at the peak or the playback position. Volume changes ramp in and filters take time to
 * settle, so several tests throw away a first render before they measure. In all but the last
 * test, time moves only by the number of frames rendered.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "engine/core/Engine.hpp"

namespace {

using audio_test::Peak;
using audio_test::Render;

constexpr int kRate = engine::AudioSystem::kSampleRate;

class MixerTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::AudioSystem& audio = e.Subsystem<engine::AudioSystem>();

  // A looping tone on `group`, at full volume.
  std::unique_ptr<engine::AudioVoice> Tone(const char* group, double freq = 441, double amp = 0.5) {
    // The clip holds one second of a whole number of cycles, so it loops without a jump. The
    // caller has to keep the returned voice, as the fixture does not own it.
    auto voice = std::make_unique<engine::AudioVoice>(audio);
    voice->SetClip(audio_test::MonoClip("tone", audio_test::Sine(freq, amp, kRate)));
    voice->SetLoop(true);
    voice->SetOutputGroup(audio.mixer().FindGroup(group));
    voice->Play();
    return voice;
  }
};

TEST_F(MixerTest, AGroupAtMinus80IsSilentWhileItsSourceStillHoldsTheSignal) {
  auto voice = Tone("SFX");
  ASSERT_TRUE(audio.mixer().SetFloat("sfxLvl", -80));
  Render(audio, 1024);  // let the gain ramp settle
  // As plain decibels, -80 would be a gain of 0.0001 and leave a peak of 0.00005. Expecting
  // exactly 0 means that the bottom level counts as off.
  const std::vector<float> out = Render(audio, 1024);
  EXPECT_EQ(Peak(out), 0.0f);

  std::vector<float> latest(256);
  // The voice's data is taken before the group's gain, so the tone is still there at its full 0.5.
  voice->GetOutputData(latest, 0);
  EXPECT_NEAR(Peak(latest), 0.5f, 0.01f);
}

TEST_F(MixerTest, GroupVolumesScaleTheOutputAsDecibels) {
  struct Case {
    const char* param;
    const char* group;
    float db;
    float gain;
  };
  // Gain is 10^(dB / 20): -6.0206 gives 0.5 and -20 gives 0.1. The masterLvl row plays through SFX
  // to show that the master scales what the other groups send it.
  for (const Case& c : {Case{"sfxLvl", "SFX", -6.0206f, 0.5f}, Case{"musicLvl", "MUSIC", -20, 0.1f},
                        Case{"masterLvl", "SFX", -6.0206f, 0.5f}, Case{"sfxconstLvl", "SFXCONST", 0, 1.0f}}) {
    engine::Engine fresh;
    engine::AudioSystem& a = fresh.Subsystem<engine::AudioSystem>();
    engine::AudioVoice voice(a);
    voice.SetClip(audio_test::MonoClip("tone", audio_test::Sine(441, 0.5, kRate)));
    voice.SetLoop(true);
    voice.SetOutputGroup(a.mixer().FindGroup(c.group));
    voice.Play();
    ASSERT_TRUE(a.mixer().SetFloat(c.param, c.db)) << c.param;
    Render(a, 1024);
    EXPECT_NEAR(Peak(Render(a, 2048)), 0.5f * c.gain, 0.005f) << c.param << " at " << c.db << " dB";
  }
}

TEST_F(MixerTest, NamesTheMixerDoesNotExposeChangeNothing) {
  auto voice = Tone("SFX");
  // A rejected name must return false and leave the sound alone; the peak of 0.5 below shows that
  // -80 reached no group. SFXLVL shows that case matters.
  for (const char* name : {"noneLvl", "SFXLVL", "", "lowpass2"})
    EXPECT_FALSE(audio.mixer().SetFloat(name, -80)) << name;
  EXPECT_FALSE(audio.mixer().GetFloat("noneLvl"));
  EXPECT_NEAR(Peak(Render(audio, 2048)), 0.5f, 0.005f);
}

TEST_F(MixerTest, TheMicrophoneGroupIsSilentUntilItsLevelIsRaised) {
  auto voice = Tone("MICROPHONE");
  // The level has not been touched yet, so this silence is the mixer's default for the group.
  EXPECT_EQ(Peak(Render(audio, 2048)), 0.0f);
  audio.mixer().SetFloat("microphoneLvl", 0);
  Render(audio, 1024);
  EXPECT_NEAR(Peak(Render(audio, 2048)), 0.5f, 0.005f);
}

TEST_F(MixerTest, LowPassCutOffsFilterHighTonesAndLetLowOnesThrough) {
  struct Case {
    const char* param;
    const char* group;
    double freq;
    float cutoff;
    float minGain, maxGain;
  };
  // A 5000 Hz tone against a 300 Hz cut-off must drop to a hundredth or less, while 100 Hz passes
  // nearly unchanged. At 22000 the filter counts as open.
  for (const Case& c : {Case{"lowpass", "SFX", 5000, 300, 0.0f, 0.01f}, Case{"lowpass", "SFX", 100, 300, 0.9f, 1.1f},
                        Case{"swim_down", "SWIMDOWN", 5000, 300, 0.0f, 0.01f},
                        Case{"swim_down", "SFX", 5000, 300, 0.99f, 1.01f},  // another group's filter
                        Case{"lowpass", "SFX", 5000, 22000, 0.99f, 1.01f}}) {
    engine::Engine fresh;
    engine::AudioSystem& a = fresh.Subsystem<engine::AudioSystem>();
    engine::AudioVoice voice(a);
    voice.SetClip(audio_test::MonoClip("tone", audio_test::Sine(c.freq, 0.5, kRate)));
    voice.SetLoop(true);
    voice.SetOutputGroup(a.mixer().FindGroup(c.group));
    voice.Play();
    ASSERT_TRUE(a.mixer().SetFloat(c.param, c.cutoff));
    Render(a, 8192);  // past the filter's transient
    // Dividing by the tone's amplitude of 0.5 turns the peak into a gain, so 1 means unchanged.
    const float gain = Peak(Render(a, 4096)) / 0.5f;
    EXPECT_GE(gain, c.minGain) << c.param << " " << c.freq << " Hz on " << c.group;
    EXPECT_LE(gain, c.maxGain) << c.param << " " << c.freq << " Hz on " << c.group;
  }
}

TEST_F(MixerTest, AVoiceEndsAtItsClipsEndUnlessItLoops) {
  engine::AudioVoice once(audio), looping(audio);
  auto clip = audio_test::MonoClip("short", std::vector<float>(1000, 0.25f));
  for (engine::AudioVoice* v : {&once, &looping}) {
    v->SetClip(clip);
    v->SetOutputGroup(audio.mixer().FindGroup("SFX"));
  }
  looping.SetLoop(true);
  once.Play();
  looping.Play();
  EXPECT_TRUE(once.isPlaying()) << "playing as soon as asked, before any render";
  Render(audio, 600);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 600.0 / kRate, 1e-6);
  // 1200 frames have now been rendered from a clip of 1000: the first voice has ended, and the
  // looping one has wrapped to frame 200.
  Render(audio, 600);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_NEAR(looping.time(), 200.0 / kRate, 1e-6);
  std::vector<float> latest(256);
  once.GetOutputData(latest, 0);
  EXPECT_EQ(Peak(latest), 0.0f) << "an ended voice reads as silence";
}

TEST_F(MixerTest, PositionAndPitchMoveThroughTheClip) {
  engine::AudioVoice voice(audio);
  std::vector<float> ramp(kRate);
  // Each sample's value is its own position in seconds, so one rendered sample tells where the
  // voice is reading.
  for (int i = 0; i < kRate; ++i) ramp[i] = static_cast<float>(i) / kRate;
  voice.SetClip(audio_test::MonoClip("ramp", ramp));
  voice.SetOutputGroup(audio.mixer().FindGroup("SFX"));
  voice.Play();
  voice.SetTime(0.5f);
  EXPECT_FLOAT_EQ(voice.time(), 0.5f) << "a position asked for reads back at once";
  std::vector<float> out = Render(audio, 1);
  EXPECT_NEAR(out[0], 0.5f, 1e-4f);
  voice.SetPitch(2.0f);
  Render(audio, 1000);
  // One frame went by at normal pitch and 1000 at double pitch, so the voice is 1 + 2000 = 2001
  // frames past the half second.
  EXPECT_NEAR(voice.time(), 0.5 + 2001.0 / kRate, 1e-5);
  voice.SetTime(5.0f);  // past the end: the last frame, not a wrap
  // From the last frame, two more frames run off the end of a clip that does not loop, so the
  // voice stops.
  Render(audio, 2);
  EXPECT_FALSE(voice.isPlaying());
}

TEST_F(MixerTest, StoppingAVoiceSilencesItInTheNextBlock) {
  auto voice = Tone("SFX");
  EXPECT_GT(Peak(Render(audio, 512)), 0.4f);
  // The voice reports that it has stopped at once, and the next render must hold nothing of the
  // tone, not even a fading tail.
  voice->Stop();
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_EQ(Peak(Render(audio, 512)), 0.0f);
}

TEST_F(MixerTest, HeadlessOutputRendersEachFramesLengthSoSourcesAdvanceWithTheClock) {
  auto voice = Tone("SFX");
  // Render is not called here: running the engine's frames is what makes the headless output pull
  // samples and move the voice on.
  for (int i = 0; i < 60; ++i) e.RunFrame(1.0 / 60.0);
  // 60 frames of 1/60 s are one second: the looping one-second tone is back at its start.
  EXPECT_NEAR(voice->time(), 0.0, 2.0 / kRate);
}

}  // namespace
