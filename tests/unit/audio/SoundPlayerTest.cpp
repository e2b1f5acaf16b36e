/*
 * Checks the pool of 15 sources from which app::SoundPlayer plays short effects, and how it
 * answers when sounds are off, a name is unknown or no mixer controller is there. The fixture
 * writes two WAV files to a temporary folder and points the engine's resources at it before a
 * player is made. A play takes a source from the pool and moves it to the front, so the order of
 * the pool tells which source was used last. As with music, the engine's list of sounds counts
 * what really started.
 */
#include <gtest/gtest.h>

#include <set>

#include "../storage/LogSpy.hpp"
#include "../storage/TempFolder.hpp"
#include "AudioTestKit.hpp"
#include "app/audio/AudioMixerController.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/automation/StateDump.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Resources.hpp"

namespace {

using Group = app::AudioMixerController::MasterMixerGroup;

// A context-like object with the controller and the player, over a clip
// library of a long tone and a 50 ms blip.
class SoundPlayerTest : public ::testing::Test {
 protected:
  // The long tone has 88200 samples, two seconds at 44100, and the blip 2205, a twentieth of a
  // second. Tests rely on that gap to have one sound end while the other goes on.
  void SetUp() override {
    std::filesystem::create_directories(folder.path() / "sounds");
    ASSERT_TRUE(engine::Files::WriteAtomically(folder.path() / "sounds/long.wav",
                                               audio_test::WavBytes(audio_test::Sine(441, 0.5, 88200), 1, 44100)));
    ASSERT_TRUE(engine::Files::WriteAtomically(folder.path() / "sounds/blip.wav",
                                               audio_test::WavBytes(std::vector<float>(2205, 0.5f), 1, 44100)));
    e.SetResources(std::make_unique<engine::Resources>(std::vector<std::filesystem::path>{folder.path()}));
  }
  // The resources must be set before this runs, because the player is given only the names of its
  // clips.
  app::SoundPlayer* Make(bool withController = true) {
    engine::GameObject* object = e.scene().CreateObject("BallContext");
    if (withController) object->AddComponent<app::AudioMixerController>();
    auto* player = object->AddComponent<app::SoundPlayer>(std::vector<std::string>{"long", "blip"});
    e.RunFrame(1.0 / 60.0);
    return player;
  }
  std::size_t SoundsStarted() { return e.Subsystem<engine::AudioSystem>().sounds().size(); }

  // Declared before the engine, so the folder is removed only after the engine that reads from it
  // is gone.
  engine_test::TempFolder folder;
  engine::Engine e;
};

TEST_F(SoundPlayerTest, TheSixteenthSoundCutsOffTheOneStartedFirst) {
  app::SoundPlayer* player = Make();
  std::vector<engine::AudioSource*> started;
  // No frame runs between these calls and each tone lasts two seconds, so all 15 sources are still
  // busy when the sixteenth sound is asked for.
  for (int i = 0; i < 15; ++i) started.push_back(player->PlaySound("long", Group::SFX, 0.3f));
  std::set<engine::AudioSource*> distinct(started.begin(), started.end());
  EXPECT_EQ(distinct.size(), 15u) << "each on a source of its own";

  engine::AudioSource* sixteenth = player->PlaySound("long", Group::SFX, 0.3f);
  // With nothing free, the source that has played longest is taken over and moved from the back of
  // the pool to the front. All 15 then play again, the reused one included.
  EXPECT_EQ(sixteenth, started.front());
  EXPECT_EQ(player->sources().front(), sixteenth);
  for (engine::AudioSource* s : player->sources()) EXPECT_TRUE(s->isPlaying());
}

TEST_F(SoundPlayerTest, AFreeSourceIsTakenInPoolOrderAndMovedToTheFront) {
  app::SoundPlayer* player = Make();
  engine::AudioSource* a = player->PlaySound("blip", Group::SFX, 0.3f);
  engine::AudioSource* b = player->PlaySound("long", Group::SFX, 0.3f);
  ASSERT_NE(a, b);
  // Six frames are a tenth of a second, twice the length of the blip.
  for (int i = 0; i < 6; ++i) e.RunFrame(1.0 / 60.0);  // the blip is over, the tone is not
  ASSERT_FALSE(a->isPlaying());
  ASSERT_TRUE(b->isPlaying());
  // Pool order now: b, a, then the untouched ones. The first free one is a.
  engine::AudioSource* c = player->PlaySound("blip", Group::SFX, 0.3f);
  EXPECT_EQ(c, a);
  // The free source overtakes the busy one: the order b, a becomes a, b, and the pool neither
  // grows nor shrinks.
  EXPECT_EQ(player->sources()[0], a);
  EXPECT_EQ(player->sources()[1], b);
  EXPECT_EQ(player->sources().size(), 15u);
}

TEST_F(SoundPlayerTest, SoundsSwitchedOffGiveNoneAndPlayNothing) {
  e.preferences().SetInt(app::SoundPlayer::PrefName, 0);
  app::SoundPlayer* player = Make();
  EXPECT_FALSE(player->IsEnabled());
  // A null pointer means that sounds are off. It differs from an unknown name, which still yields
  // a source, so callers have to check before using the result.
  EXPECT_EQ(player->PlaySound("long", Group::SFX, 0.3f), nullptr);
  EXPECT_EQ(SoundsStarted(), 0u);

  player->SetEnabled(true);
  // The fallback of -1 would show up if the key had never been written.
  EXPECT_EQ(e.preferences().GetInt(app::SoundPlayer::PrefName, -1), 1);
  engine::AudioSource* s = player->PlaySound("long", Group::SFX, 0.3f);
  ASSERT_NE(s, nullptr);
  player->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying()) << "switching off stops what plays";
  EXPECT_EQ(e.preferences().GetInt(app::SoundPlayer::PrefName, -1), 0);
}

TEST_F(SoundPlayerTest, AnUnknownNameStillHandsOutASilentSource) {
  app::SoundPlayer* player = Make();
  engine::AudioSource* s = player->PlaySound("Long", Group::SFX, 0.3f);  // names are case-sensitive
  // The source is taken from the pool and moved to the front like any other, so a caller can go on
  // using it without a special case. Having no clip, it adds nothing to the list of sounds.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip(), nullptr);
  EXPECT_EQ(player->sources().front(), s);
  EXPECT_EQ(SoundsStarted(), 0u);
}

TEST_F(SoundPlayerTest, WithoutAMixerControllerPlayingFailsWithAWarning) {
  // Set up before the player is made, so a warning from any later step is caught.
  engine_test::LogSpy log;
  app::SoundPlayer* player = Make(false);
  EXPECT_EQ(player->PlaySound("long", Group::SFX, 0.3f), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "[SoundPlayer]"));
}

TEST_F(SoundPlayerTest, TheDumpListsEachSoundWithTheStartPositionItsCallerSet) {
  app::SoundPlayer* player = Make();
  // A group level other than the usual shows that the dump reports the volume the caller passed,
  // 0.7, and not one mixed with the group's.
  e.preferences().SetFloat("sfx_volume", -10);
  player->PlaySound("long", Group::SFX, 0.3f);
  engine::AudioSource* landing = player->PlaySound("long", Group::SFX, 0.7f);
  // Set after PlaySound but before the next frame, which is the span in which a caller can still
  // choose where the sound starts.
  landing->SetTime(0.2f);
  e.RunFrame(1.0 / 60.0);
  landing->SetTime(1.0f);  // a later move is not a start position

  const auto dump = engine::StateDump::Build(e);
  ASSERT_EQ(dump["sounds"].size(), 2u);
  EXPECT_EQ(dump["sounds"][1]["clip"], "long");
  EXPECT_EQ(dump["sounds"][1]["group"], "SFX");
  EXPECT_FLOAT_EQ(dump["sounds"][1]["volume"].get<float>(), 0.7f);
  EXPECT_FLOAT_EQ(dump["sounds"][1]["position"].get<float>(), 0.2f);
  // The dump keeps the order of starting, so entry 0 is the sound whose position nobody touched.
  EXPECT_FLOAT_EQ(dump["sounds"][0]["position"].get<float>(), 0.0f);
}

TEST_F(SoundPlayerTest, StopPlayingSoundsStopsEveryPlayingSourceAndKeepsThePool) {
  app::SoundPlayer* player = Make();
  for (int i = 0; i < 4; ++i) player->PlaySound("long", Group::SFX, 0.3f);
  player->StopPlayingSounds();
  // Covers the whole pool, so the eleven sources that never played must be silent too.
  for (engine::AudioSource* s : player->sources()) EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(player->sources().size(), 15u);
}

}  // namespace
