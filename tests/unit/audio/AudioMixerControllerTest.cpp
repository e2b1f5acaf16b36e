/*
 * Checks how the controller turns saved preferences, group values and timed fades into mixer
 * parameters. The fixture adds it to a scene object in a real engine and runs one frame so that it
 * starts; the tests then call it and read the results back by parameter name from that engine's
 * mixer. Fades are followed by running frames of 1/60 s, so no test waits on a real clock. Saved
 * volumes are written before that first frame, because start-up is expected to have applied them
 * by its end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/audio/AudioMixerController.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using Group = app::AudioMixerController::MasterMixerGroup;

class AudioMixerControllerTest : public ::testing::Test {
 protected:
  app::AudioMixerController* Make() {
    auto* c = e.scene().CreateObject("BallContext")->AddComponent<app::AudioMixerController>();
    e.RunFrame(1.0 / 60.0);
    return c;
  }
  // The fallback of -999 matches no level or cut-off expected here, so a misspelt name fails an
  // equality check instead of reading as a plausible 0.
  float Param(const char* name) { return e.Subsystem<engine::AudioSystem>().mixer().GetFloat(name).value_or(-999); }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 7.1 s gives 426 frames.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) e.RunFrame(1.0 / 60.0);
  }
  engine::Engine e;
};

TEST_F(AudioMixerControllerTest, StartBringsBackTheSavedVolumesAndLeavesMasterAlone) {
  struct Case {
    std::optional<float> sfx, music;
    float sfxLvl, musicLvl;
  };
  for (const Case& c :
       {Case{std::nullopt, std::nullopt, 0, 0}, Case{-12.5f, std::nullopt, -12.5f, 0}, Case{-3, -40, -3, -40}}) {
    engine::Engine fresh;
    if (c.sfx) fresh.preferences().SetFloat("sfx_volume", *c.sfx);
    if (c.music) fresh.preferences().SetFloat("music_volume", *c.music);
    auto& mixer = fresh.Subsystem<engine::AudioSystem>().mixer();
    // -7 equals none of the expected volumes, so a parameter that start-up skipped would show up
    // as a mismatch.
    for (const char* p : {"sfxLvl", "sfxconstLvl", "swimdownLvl", "musicLvl", "masterLvl"}) mixer.SetFloat(p, -7);
    fresh.scene().CreateObject("BallContext")->AddComponent<app::AudioMixerController>();
    fresh.RunFrame(1.0 / 60.0);
    EXPECT_EQ(mixer.GetFloat("sfxLvl"), c.sfxLvl);
    EXPECT_EQ(mixer.GetFloat("sfxconstLvl"), c.sfxLvl);
    EXPECT_EQ(mixer.GetFloat("swimdownLvl"), c.sfxLvl);
    EXPECT_EQ(mixer.GetFloat("musicLvl"), c.musicLvl);
    EXPECT_EQ(mixer.GetFloat("masterLvl"), -7) << "the master keeps the mixer's own level";
  }
}

TEST_F(AudioMixerControllerTest, GroupsMapToTheMixersGroupsWithMasterForEverythingElse) {
  auto* c = Make();
  auto& mixer = e.Subsystem<engine::AudioSystem>().mixer();
  struct Case {
    Group group;
    const char* mixerGroup;
    const char* param;
  };
  // NONE and the unlisted value 42 play through MASTER but are given noneLvl, not masterLvl, so a
  // volume set for them does not move the master level.
  for (const Case& k : {Case{Group::NONE, "MASTER", "noneLvl"}, Case{Group::MASTER, "MASTER", "masterLvl"},
                        Case{Group::SFX, "SFX", "sfxLvl"}, Case{Group::SFXCONST, "SFXCONST", "sfxconstLvl"},
                        Case{Group::MUSIC, "MUSIC", "musicLvl"}, Case{Group::SWIMDOWN, "SWIMDOWN", "swimdownLvl"},
                        Case{static_cast<Group>(42), "MASTER", "noneLvl"}}) {
    EXPECT_EQ(mixer.GroupName(c->GetMixerGroup(k.group)), k.mixerGroup);
    EXPECT_EQ(app::AudioMixerController::VolumeParameter(k.group), k.param);
  }
}

TEST_F(AudioMixerControllerTest, TheWaterCutOffNeverFallsBelow300Hz) {
  auto* c = Make();
  struct Case {
    float percent, hz;
  };
  // The expected values follow max(300, percent * 1800): 0.1 would give 180 and is raised to 300,
  // while 0.5 gives 900.
  for (const Case& k : {Case{0, 300}, Case{0.1f, 300}, Case{0.5f, 900}, Case{1, 1800}, Case{-1, 300}}) {
    c->SetWaterSlowLowpassCutoffFreq(k.percent);
    EXPECT_FLOAT_EQ(Param("swim_down"), k.hz) << k.percent;
  }
}

TEST_F(AudioMixerControllerTest, SlowMutesAndUnmutesFadeToTheirEndsOverTheirTime) {
  e.preferences().SetFloat("sfx_volume", -6);
  auto* c = Make();
  c->SetSlowMuteMixerGroup(Group::SFX, 1.0f);
  Seconds(0.5);
  EXPECT_LT(Param("sfxLvl"), -6);
  EXPECT_GT(Param("sfxLvl"), -80);
  // Together with the 0.5 s before, this passes the end of the one-second fade, which must land on
  // -80 exactly.
  Seconds(0.6);
  EXPECT_EQ(Param("sfxLvl"), -80);

  c->SetSlowUnMuteMixerGroup(Group::SFX, 0.5f);
  Seconds(0.6);
  EXPECT_EQ(Param("sfxLvl"), -6) << "back to the saved level";

  // The master has no saved volume here, so its unmute ends at 0 and does not return to -30.
  c->SetMixerGroupVolume(Group::MASTER, -30);
  c->SetSlowUnMuteMixerGroup(Group::MASTER, 0.5f);
  Seconds(0.6);
  EXPECT_EQ(Param("masterLvl"), 0);
}

TEST_F(AudioMixerControllerTest, LowPassFadesCloseAndOpenTheMasterFilter) {
  auto* c = Make();
  c->SetSlowLowpassCutoffFreq();
  Seconds(1.5);
  const float midway = Param("lowpass");
  EXPECT_LT(midway, 22000);
  EXPECT_GT(midway, 300);
  Seconds(1.6);
  EXPECT_EQ(Param("lowpass"), 300);
  c->UnetSlowLowpassCutoffFreq();
  Seconds(7.1);
  EXPECT_EQ(Param("lowpass"), 22000);

  c->SetWaterSlowLowpassCutoffFreq(0.5f);
  c->UnSetSlowLowpassCutoffFreq();
  Seconds(7.1);
  EXPECT_EQ(Param("swim_down"), 22000);
}

TEST_F(AudioMixerControllerTest, ASetVolumeWinsOverAFadeStillRunning) {
  auto* c = Make();
  c->SetSlowMuteMixerGroup(Group::MUSIC, 2.0f);
  Seconds(0.5);
  c->SetMixerGroupVolume(Group::MUSIC, -3);
  // Runs to 2.5 s, past the end of the two-second fade, so a fade left alive would have replaced
  // -3 with -80.
  Seconds(2);
  EXPECT_EQ(Param("musicLvl"), -3);
}

}  // namespace
