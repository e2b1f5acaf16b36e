/*
 * Checks how app::MusicPlayer starts, fades, stops, remembers and re-speeds the tracks of its
 * Music and Ambient channels. Each test puts a mixer controller and a player on one object, steps
 * the engine in frames of a sixtieth of a second, and then looks at the channel's audio source and
 * at what the player remembers. The engine's list of sounds serves as a count of starts. Fades and
 * gradual speed changes are judged by running a set number of frames and comparing values before
 * and after.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.hpp"
#include "app/audio/AudioMixerController.hpp"
#include "app/audio/MusicPlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using Channel = app::MusicPlayer::Channel;

class MusicPlayerTest : public ::testing::Test {
 protected:
  app::MusicPlayer* Make() {
    engine::GameObject* object = e.scene().CreateObject("BallContext");
    object->AddComponent<app::AudioMixerController>();
    std::vector<std::shared_ptr<const engine::AudioClip>> tracks = {
        audio_test::MonoClip("theme", audio_test::Sine(220, 0.3, 44100)),
        audio_test::MonoClip("rain", audio_test::Sine(110, 0.3, 44100))};
    auto* player = object->AddComponent<app::MusicPlayer>(tracks);
    // One frame runs before the player is handed out, so the tests meet components that have
    // already been through a frame.
    e.RunFrame(1.0 / 60.0);
    return player;
  }
  std::size_t Starts() { return e.Subsystem<engine::AudioSystem>().sounds().size(); }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame: 0.4 s gives 24 frames, 0.2 s gives 12.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) e.RunFrame(1.0 / 60.0);
  }
  engine::Engine e;
};

TEST_F(MusicPlayerTest, TheSameTrackWithinTheVolumeToleranceIsNotRestarted) {
  struct Case {
    float second;
    std::size_t starts;
  };
  // The volumes differ by 0, 0.00005 and 0.0002, so the tolerance must lie between the last two.
  // Each case has an engine of its own because the list of sounds would otherwise carry over the
  // starts of the case before.
  for (const Case& c : {Case{0.5f, 1}, Case{0.50005f, 1}, Case{0.5002f, 2}}) {
    engine::Engine fresh;
    engine::GameObject* object = fresh.scene().CreateObject("BallContext");
    object->AddComponent<app::AudioMixerController>();
    auto* player = object->AddComponent<app::MusicPlayer>(
        std::vector<std::shared_ptr<const engine::AudioClip>>{audio_test::MonoClip("theme", std::vector<float>(100))});
    fresh.RunFrame(1.0 / 60.0);
    player->PlayMusic("theme", Channel::Music, 0.5f, false);
    player->PlayMusic("theme", Channel::Music, c.second, false);
    EXPECT_EQ(fresh.Subsystem<engine::AudioSystem>().sounds().size(), c.starts) << "second volume " << c.second;
  }
}

TEST_F(MusicPlayerTest, TracksLoopOnTheMusicGroupWithTheirVolumeClamped) {
  auto* player = Make();
  struct Case {
    float volume, played;
  };
  // One player serves all three cases. The played volumes 1, 0 and 0.4 lie far apart, so no call
  // falls within the tolerance that would leave the track as it was.
  for (const Case& c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}}) {
    player->PlayMusic("theme", Channel::Music, c.volume, false);
    engine::AudioSource* s = player->source(Channel::Music);
    EXPECT_FLOAT_EQ(s->volume(), c.played) << c.volume;
    EXPECT_TRUE(s->loop());
    EXPECT_EQ(e.Subsystem<engine::AudioSystem>().mixer().GroupName(s->outputAudioMixerGroup()), "MUSIC");
  }
}

TEST_F(MusicPlayerTest, WithMusicOffNothingStartsUntilItIsSwitchedOnAgain) {
  // Written before the player exists, so this covers a player that begins with music off.
  e.preferences().SetInt(app::MusicPlayer::PrefName, 0);
  auto* player = Make();
  player->PlayMusic("rain", Channel::Ambient, 0.5f, false);
  EXPECT_FALSE(player->source(Channel::Ambient)->isPlaying());
  EXPECT_EQ(Starts(), 0u);

  // The request made while music was off was remembered, so switching on starts "rain" without
  // another PlayMusic. The Music channel was never asked for anything and stays silent.
  player->SetEnabled(true);
  EXPECT_EQ(e.preferences().GetInt(app::MusicPlayer::PrefName, -1), 1);
  EXPECT_TRUE(player->source(Channel::Ambient)->isPlaying());
  EXPECT_EQ(player->source(Channel::Ambient)->clip()->name(), "rain");
  EXPECT_FALSE(player->source(Channel::Music)->isPlaying());

  player->SetEnabled(false);
  EXPECT_TRUE(player->source(Channel::Ambient)->isPlaying()) << "switching off lets the track play on";
}

TEST_F(MusicPlayerTest, StopChannelFadesOutThenStopsAndForgetsTheTrack) {
  auto* player = Make();
  player->PlayMusic("theme", Channel::Music, 0.8f, false);
  player->StopChannel(Channel::Music);
  // After 24 frames the fade must still be under way, and after 0.9 s in all it must be over.
  Seconds(0.4);
  engine::AudioSource* s = player->source(Channel::Music);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->volume(), 0.8f);
  EXPECT_GT(s->volume(), 0.0f);
  Seconds(0.5);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(player->remembered(Channel::Music));
}

TEST_F(MusicPlayerTest, AStopBeforeANewTrackCutsTheOldOneAndSparesTheNew) {
  auto* player = Make();
  player->PlayMusic("theme", Channel::Music, 0.8f, false);
  player->StopChannel(Channel::Music);
  Seconds(0.2);
  // The new track comes 0.2 s into the fade. The second that follows would be long enough for that
  // fade to finish and stop the source, if it still had hold of it.
  player->PlayMusic("rain", Channel::Music, 0.6f, true);
  Seconds(1.0);
  engine::AudioSource* s = player->source(Channel::Music);
  EXPECT_TRUE(s->isPlaying()) << "the earlier fade no longer reaches the new track";
  EXPECT_FLOAT_EQ(s->volume(), 0.6f);
  ASSERT_TRUE(player->remembered(Channel::Music));
  EXPECT_EQ(player->remembered(Channel::Music)->MusicName, "rain");
}

TEST_F(MusicPlayerTest, SpeedChangesEveryChannelAtOnceOrOverTime) {
  auto* player = Make();
  // With a duration of 0 the pitch must change without a frame being run.
  player->MusicChangeSpeed(1.5f, 0);
  for (Channel c : {Channel::Music, Channel::Ambient}) EXPECT_FLOAT_EQ(player->source(c)->pitch(), 1.5f);
  player->MusicChangeSpeed(0.5f, 1.0f);
  // Halfway through the one-second change the pitch lies strictly between 1.5 and 0.5. The further
  // 0.6 s brings the total to 1.1 s, just past the end.
  Seconds(0.5);
  EXPECT_LT(player->source(Channel::Music)->pitch(), 1.5f);
  EXPECT_GT(player->source(Channel::Music)->pitch(), 0.5f);
  Seconds(0.6);
  for (Channel c : {Channel::Music, Channel::Ambient}) EXPECT_FLOAT_EQ(player->source(c)->pitch(), 0.5f);
}

TEST_F(MusicPlayerTest, StopMusicStopsAtOnceAndKeepsTheRememberedTracks) {
  auto* player = Make();
  player->PlayMusic("theme", Channel::Music, 0.5f, false);
  player->PlayMusic("rain", Channel::Ambient, 0.5f, false);
  // Unlike StopChannel, this needs no frames to take effect and leaves both channels' tracks
  // remembered.
  player->StopMusic();
  for (Channel c : {Channel::Music, Channel::Ambient}) {
    EXPECT_FALSE(player->source(c)->isPlaying());
    EXPECT_TRUE(player->remembered(c));
  }
}

}  // namespace
