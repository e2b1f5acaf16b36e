/*
 * Drives the ball dialog through whole answer sequences on an engine with headless audio and a
 * recording vibrator, at 60 fixed frames a second. The tests hand the dialog a FakeBall, trigger
 * it by tap, acceleration or microphone level, and read phase, panel, text, speech and pulses at
 * chosen moments. The expected times come from one sum: 0.15 s of snap, 1.5 s for each shaking
 * cycle, then a wait of 1 s or 3 s. Tests that show several dialogs deactivate and destroy each
 * one and run a frame before the next, so that no old dialog reacts to the next trigger.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../storage/LogSpy.hpp"
#include "app/audio/AudioMixerController.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/ball/BallManagerDialog.hpp"
#include "app/ball/BallUtils.hpp"
#include "app/ball/LiveAnswerSet.hpp"
#include "app/core/AnalyticsUtils.hpp"
#include "app/core/BallContext.hpp"
#include "app/core/Messenger.hpp"
#include "app/core/SimpleDataHandler.hpp"
#include "app/scene/DefaultAnswers.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/backends/headless/HeadlessAudioMicrophone.hpp"
#include "engine/backends/headless/HeadlessAudioOutput.hpp"
#include "engine/core/Engine.hpp"
#include "engine/device/Random.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/render/AnimationClip.hpp"
#include "engine/render/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/speech/Speech.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/HeadlessAudio.hpp"

namespace {

using app::BallManagerDialog;
using Mic = engine::HeadlessAudioMicrophone;

// At this step the phases are whole numbers of frames: the 0.15 s snap is 9 frames and a 1.5 s
// cycle is 90.
constexpr double kFrame = 1.0 / 60.0;
// The text a ball carries before the dialog touches it. It differs from the mode prompts, so
// finding it later proves that the dialog set none.
constexpr const char* kAsMade = "prompt_as_made";

// Counts the broadcasts that start an answer sequence.
struct ShakeListener {
  int shakes = 0;
  void OnShake() { ++shakes; }
};

// A stand-in for the themed ball object: the six parts the dialog takes over.
struct FakeBall {
  engine::GameObject* root = nullptr;
  engine::Ref<engine::Transform> moving;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Image> textPanel;
  engine::Ref<engine::Localize> text;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Animator> animator;

  // Builds root, then _moving, then _button and _parentAnswer, with the text and its panel below
  // _parentAnswer. The moving part sits directly under the root because the dialog removes a ball
  // through the parent of that part.
  FakeBall(engine::Scene& scene, const char* name) {
    root = scene.CreateObject(name);
    auto* animation = root->AddComponent<engine::Animator>();
    // Clips with only a name are enough, since the tests look at which state is current and not at
    // what it animates.
    animation->AddState("idle", std::make_shared<engine::AnimationClip>("idle"));
    animation->AddState("triangleAnim", std::make_shared<engine::AnimationClip>("triangleAnim"));
    animation->AddState("triangleAnimDown", std::make_shared<engine::AnimationClip>("triangleAnimDown"));
    animator = engine::Ref<engine::Animator>(animation);
    engine::GameObject* movingObject = scene.CreateObject("_moving", root);
    // A rest height of 1 rather than 0, so a start position that was never taken over from the
    // ball can be told from one that was.
    movingObject->transform()->SetPosition({0, 1, 0});
    moving = engine::Ref<engine::Transform>(movingObject->transform());
    engine::GameObject* panelObject = scene.CreateObject<engine::RectTransform>("_parentAnswer", movingObject);
    panel = engine::Ref<engine::GameObject>(panelObject);
    textPanel = engine::Ref<engine::Image>(
        scene.CreateObject<engine::RectTransform>("_textPanel", panelObject)->AddComponent<engine::Image>());
    engine::GameObject* textObject = scene.CreateObject<engine::RectTransform>("_answerText", panelObject);
    // Localize and Text share one object: the tests read the term from the first and the words
    // really shown from the second.
    textObject->AddComponent<engine::Text>();
    text = engine::Ref<engine::Localize>(textObject->AddComponent<engine::Localize>(kAsMade));
    button = engine::Ref<engine::Button>(
        scene.CreateObject<engine::RectTransform>("_button", movingObject)->AddComponent<engine::Button>());
  }
};

class BallManagerDialogTest : public ::testing::Test {
 protected:
  BallManagerDialogTest() {
    // Process id and counter together keep the folders apart, both between tests of one run and
    // between test programs running at the same time.
    dataDir = std::filesystem::temp_directory_path() /
              ("orbalis-ball-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    e.SetDataFolder(std::make_unique<engine::DataFolder>(dataDir));
    // The headless audio goes in before the context objects and the dialog, which take their mixer
    // and microphone from the engine.
    test::InstallHeadlessAudio(e);
    e.device().platform = engine::PlatformKind::Android;
    engine::GameObject* context = e.scene().CreateObject("BallContext");
    context->SetActive(false);  // comes to life with all its services in place
    context->AddComponent<app::BallContext>();
    context->AddComponent<app::SimpleDataHandler>();
    context->AddComponent<app::AudioMixerController>();
    context->AddComponent<app::SoundPlayer>();
    context->SetActive(true);
    // The messenger is given the address of a member of this fixture, so the destructor has to
    // remove the listener before that member goes.
    app::library::Messenger::AddListener("Messages.SHAKE_BALL", &listener, &ShakeListener::OnShake);
  }
  ~BallManagerDialogTest() override {
    app::library::Messenger::RemoveListener("Messages.SHAKE_BALL", &listener, &ShakeListener::OnShake);
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::filesystem::remove_all(dataDir, ec);
  }

  // The dialog as its template sets it up, given `ball`.
  void Show(FakeBall& ball) {
    engine::GameObject* root = e.scene().CreateObject<engine::RectTransform>("BallManagerDialog");
    root->AddComponent<engine::AudioSource>();
    dialog = root->AddComponent<BallManagerDialog>();
    // The fields are filled in right after the component is added and before the first frame runs,
    // so the dialog starts with its thresholds, defaults and mixer groups in place.
    dialog->shakeDetectionTreshol = 2;
    dialog->minShakeInterval = 0.5f;
    dialog->ballAnswerSetupDEFAULT = app::DefaultAnswers();
    engine::AudioMixer& mixer = e.Subsystem<engine::AudioSystem>().mixer();
    dialog->_mixerGroupMaster = mixer.master();
    dialog->_mixerGroupMicrophone = mixer.FindGroup("MICROPHONE");
    Frames(1);
    // The ball comes after the first frame, when the dialog is already running; tests that swap
    // balls use the same call.
    Hand(ball);
  }
  void Hand(FakeBall& ball) {
    dialog->SetBall(ball.text, ball.button, ball.panel, ball.animator, ball.textPanel, ball.moving);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
  }
  // Rounds to whole frames instead of cutting off: 0.05 s becomes 3 frames even if the division
  // comes out slightly below 3.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // Runs until the dialog is ready again; the time taken, or -1.
  double UntilIdle(double limit = 10) {
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      // Asked before each frame, so a dialog that is already idle gives 0 and no time passes. The
      // -1 after the limit is what the ASSERT_GE(..., 0) checks catch.
      if (!dialog->answerInProgress()) return i * kFrame;
      e.RunFrame(kFrame);
    }
    return -1;
  }
  std::size_t Vibrations() {
    // The cast holds only while the engine uses the recording vibrator. Its records pile up over a
    // test, so callers compare a count taken before with one taken after.
    return static_cast<engine::RecordingVibrator&>(e.vibrator()).Records().size();
  }
  // Makes the next draw of the engine's generator give `r` of 0..3.
  void NextDrawIs(int r) {
    // Tries seeds 1, 2, 3 and so on with a separate generator until the first draw fits, then
    // seeds the engine with that one. Call it directly before the trigger, since any draw in
    // between would use up the prepared value. An r outside 0..3 would never be found and the loop
    // would not end.
    for (std::uint64_t seed = 1;; ++seed) {
      engine::Random probe(seed);
      if (probe.Range(0, 4) == r) {
        e.random().Seed(seed);
        return;
      }
    }
  }
  void OnlyAnswer(const std::string& text) {
    auto& live = e.Subsystem<app::LiveAnswerSet>().answers;
    live.SetDefault({app::AnswerElementContent(text)});
    app::BallUtils::SaveChanges(live);
    // Marks the set as already visited; a first opening would put the defaults in place of this
    // single answer.
    e.preferences().SetInt(app::BallUtils::kVisitsKey, 1);
  }

  engine::Engine e;
  std::filesystem::path dataDir;
  ShakeListener listener;
  BallManagerDialog* dialog = nullptr;

 private:
  static inline int counter_ = 0;
};

TEST_F(BallManagerDialogTest, TheThresholdSitsAtTheStoredPositionOfItsRangeWhileTheDialogIsActive) {
  FakeBall ball(e.scene(), "Ball");
  Show(ball);
  // The threshold runs in a straight line from 1.5 to 2.8: a stored 0.5 gives 1.5 + 0.5 * 1.3 =
  // 2.15.
  const struct {
    float stored;
    float threshold;
  } cases[] = {{0, 1.5f}, {0.5f, 2.15f}, {1, 2.8f}};
  for (const auto& c : cases) {
    e.preferences().SetFloat(BallManagerDialog::MICRO_SENS_KEY, c.stored);
    app::library::Messenger::Broadcast("Messages.MICRO_SENS_CHANGED");
    EXPECT_NEAR(dialog->microSens(), c.threshold, 1e-5f) << "stored " << c.stored;
  }
  dialog->gameObject()->SetActive(false);
  e.preferences().SetFloat(BallManagerDialog::MICRO_SENS_KEY, 0);
  app::library::Messenger::Broadcast("Messages.MICRO_SENS_CHANGED");
  // 2.8 is left over from the last case; had the dialog heard the broadcast, the stored 0 would
  // have given 1.5.
  EXPECT_NEAR(dialog->microSens(), 2.8f, 1e-5f) << "an inactive dialog no longer listens";
}

TEST_F(BallManagerDialogTest, AnAnswerRunsThroughItsPhasesInOrderAndEndsReady) {
  using Phase = BallManagerDialog::Phase;
  e.preferences().SetInt(BallManagerDialog::PERMISSION_KEY, 1);
  const struct {
    int mode;
    Phase first;  // the phase the trigger puts the dialog in
  } cases[] = {{BallManagerDialog::kTouchMode, Phase::Snapping}, {BallManagerDialog::kVoiceMode, Phase::Starting}};
  // Touch goes straight to the snap, while voice spends a frame in Starting first, so the two
  // triggers need different expected lists.
  auto& mic = e.Subsystem<engine::AudioSystem>().microphone();
  for (const auto& c : cases) {
    e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, c.mode);
    FakeBall ball(e.scene(), "Ball");
    Show(ball);
    EXPECT_EQ(dialog->phase(), Phase::Idle) << c.mode;
    if (c.mode == BallManagerDialog::kTouchMode) {
      ball.button->onClick.Invoke();
    } else {
      Frames(2);
      mic.FeedLevel(0.5f);
      while (dialog->phase() == Phase::Idle) Frames(1);
      // Silence again before the sequence runs, so the sound that started it cannot influence the
      // phases recorded below.
      mic.FeedLevel(0);
    }
    EXPECT_EQ(dialog->phase(), c.first) << c.mode;
    std::vector<Phase> seen{dialog->phase()};
    // The limit of 600 frames, 10 s, keeps a stuck dialog from hanging the test. Only changes are
    // recorded, so each phase appears once however many frames it lasts.
    for (int i = 0; i < 600 && dialog->phase() != Phase::Idle; ++i) {
      Frames(1);
      if (dialog->phase() != seen.back()) seen.push_back(dialog->phase());
    }
    std::vector<Phase> expected{Phase::Snapping, Phase::Shaking, Phase::Answering, Phase::Idle};
    if (c.first == Phase::Starting) expected.insert(expected.begin(), Phase::Starting);
    EXPECT_EQ(seen, expected) << c.mode;
    dialog->gameObject()->SetActive(false);
    e.scene().Destroy(dialog->gameObject());
    Frames(1);
  }
}

TEST_F(BallManagerDialogTest, OneDrawPerCyclePutsThePanelAsideAndChoosesItsReveal) {
  // One number settles two choices. Even values put the panel at -100 turned by 60, odd ones at
  // 100 turned by -60; 0 and 1 reveal with triangleAnim, 2 and 3 with triangleAnimDown.
  const struct {
    int r;
    float x;
    float angle;
    const char* reveal;
  } cases[] = {{0, -100, 60, "triangleAnim"}, {1, 100, -60, "triangleAnim"},
               {2, -100, 60, "triangleAnimDown"}, {3, 100, -60, "triangleAnimDown"}};
  FakeBall ball(e.scene(), "Ball");
  Show(ball);
  for (const auto& c : cases) {
    NextDrawIs(c.r);
    ball.button->onClick.Invoke();
    // Half a second after the tap lies inside the shake, which runs from 0.15 s to 1.65 s. The
    // panel must be aside by then and the animator off.
    Seconds(0.5);
    engine::Transform* panel = ball.panel->transform();
    EXPECT_FLOAT_EQ(panel->localPosition().x, c.x) << "r " << c.r;
    EXPECT_FLOAT_EQ(panel->rawLocalEulerAngles().z, c.angle) << "r " << c.r;
    EXPECT_FALSE(ball.animator->enabled()) << "r " << c.r;
    // Now 1.8 s after the tap: the answer came at 1.65 s and the dialog is idle again at 2.65 s,
    // so the reveal is current.
    Seconds(1.3);
    EXPECT_TRUE(ball.animator->enabled()) << "r " << c.r;
    EXPECT_EQ(ball.animator->currentState(), c.reveal) << "r " << c.r;
    ASSERT_GE(UntilIdle(), 0);
    EXPECT_NEAR(panel->localPosition().x, 0, 1e-4f) << "the panel is back";
    // A full turn and no turn look the same, so remainder() folds 360 and 0 onto the same value
    // before comparing.
    EXPECT_NEAR(std::remainder(panel->rawLocalEulerAngles().z, 360.0f), 0, 1e-3f);
  }
}

TEST_F(BallManagerDialogTest, OnlyATapInTheLastHalfSecondOfAShakeAddsACycle) {
  const struct {
    const char* label;
    double tapAt;  // seconds after the first tap; 0 = no second tap
    int cycles;
  } cases[] = {{"one tap", 0, 1}, {"a tap in the first second", 0.45, 1}, {"a tap after 1 s", 1.35, 2}};
  for (const auto& c : cases) {
    FakeBall ball(e.scene(), c.label);
    Show(ball);
    const std::size_t vibrationsBefore = Vibrations();
    ball.button->onClick.Invoke();
    EXPECT_TRUE(dialog->answerInProgress());
    if (c.tapAt > 0) {
      Seconds(c.tapAt);
      ball.button->onClick.Invoke();
    }
    // The answer comes when the last cycle ends: 0.15 s of snap, then 1.5 s a cycle.
    const double answerAt = 0.15 + 1.5 * c.cycles;
    // Stops 0.05 s before the answer is due and looks again 0.05 s after it. With two cycles the
    // answer is due at 0.15 + 3.0 = 3.15 s.
    Seconds(answerAt - c.tapAt - 0.05);
    EXPECT_EQ(ball.text->term(), "ball_touch_text") << c.label << ": still shaking";
    Seconds(0.1);
    EXPECT_TRUE(app::BallAnswerSetup::IsBuiltInAnswerKey(ball.text->term())) << c.label << ": " << ball.text->term();
    EXPECT_EQ(Vibrations() - vibrationsBefore, 8u * static_cast<std::size_t>(c.cycles)) << c.label;
    // 0.05 s of the wait has already passed when UntilIdle() starts counting, so it is added back.
    EXPECT_NEAR(0.05 + UntilIdle(), 1.0, 0.04) << c.label << ": ready 1 s after the answer";
    EXPECT_TRUE(ball.button->gameObject()->activeSelf());
    dialog->gameObject()->SetActive(false);
    e.scene().Destroy(dialog->gameObject());
    Frames(1);
  }
  // Three sequences ran but four cycles: a tap that prolongs the shake does not count as another
  // try.
  EXPECT_EQ(e.preferences().GetString(app::AnalyticsUtils::TRIES_PER_SESSION_BALL), "3");
}

TEST_F(BallManagerDialogTest, ACyclePulsesEightTimesAsItShakes) {
  FakeBall ball(e.scene(), "Ball");
  Show(ball);
  ball.button->onClick.Invoke();
  ASSERT_GE(UntilIdle(), 0);
  // A reference to the vibrator's own list and not a copy, so the last check below would also see
  // pulses added by the second run.
  const auto& records = static_cast<engine::RecordingVibrator&>(e.vibrator()).Records();
  ASSERT_EQ(records.size(), 8u);
  const int lengths[] = {10, 10, 10, 10, 15, 15, 20, 20};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(records[i].milliseconds, lengths[i]) << i;
  EXPECT_NEAR(records.back().time - records.front().time, 1.5, 0.02) << "the last pulse as the shake ends";
  // The broadcast belongs to the sequence, not to the single pulse or cycle.
  EXPECT_EQ(listener.shakes, 1);

  e.preferences().SetFloat("key_vibro_change", 0);
  ball.button->onClick.Invoke();
  ASSERT_GE(UntilIdle(), 0);
  EXPECT_EQ(records.size(), 8u) << "vibration switched off";
}

TEST_F(BallManagerDialogTest, ShakingLongerThanACycleShakesAnotherOnceTheIntervalHasPassed) {
  const struct {
    double hold;
    int cycles;
  } cases[] = {{0.1, 1}, {2.0, 2}};
  e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, BallManagerDialog::kShakeMode);
  for (const auto& c : cases) {
    FakeBall ball(e.scene(), "Ball");
    Show(ball);
    Seconds(1);  // no shake counts in the first interval of the run
    EXPECT_EQ(ball.text->term(), "ball_shake_text");
    EXPECT_FALSE(ball.button->gameObject()->activeSelf());
    const int shakesBefore = listener.shakes;
    const std::size_t vibrationsBefore = Vibrations();
    // Rest is a length of 1; 2 is exactly the threshold given in Show(), so reaching it already
    // counts as shaking.
    e.input().SetAcceleration({0, 0, 2.0f});
    // Held for 2 s, the shaking is still felt when the first cycle ends at about 1.65 s, so a
    // second follows. After 0.1 s it has stopped long before that.
    Seconds(c.hold);
    e.input().SetAcceleration({0, 0, 1});
    ASSERT_GE(UntilIdle(), 0);
    // Even with two cycles the start is announced once.
    EXPECT_EQ(listener.shakes - shakesBefore, 1) << "hold " << c.hold;
    EXPECT_EQ(Vibrations() - vibrationsBefore, 8u * static_cast<std::size_t>(c.cycles)) << "hold " << c.hold;
    dialog->gameObject()->SetActive(false);
    e.scene().Destroy(dialog->gameObject());
    Frames(1);
  }
}

TEST_F(BallManagerDialogTest, AStoredModeOutsideTheThreeLeavesTheBallAsMadeAndRunsNoCheck) {
  // With permission granted, a missing microphone permission cannot be the reason that the voice
  // does not start anything below.
  e.preferences().SetInt(BallManagerDialog::PERMISSION_KEY, 1);
  for (int mode : {5, 7}) {
    e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, mode);
    FakeBall ball(e.scene(), "Ball");
    Show(ball);
    // Twice the shake threshold, and next to it a level that starts an answer in voice mode: both
    // triggers are present and must go unheard.
    e.input().SetAcceleration({0, 0, 4});
    e.Subsystem<engine::AudioSystem>().microphone().FeedLevel(0.5f);
    Seconds(1);
    EXPECT_EQ(dialog->currentToggle(), mode);
    EXPECT_EQ(ball.text->term(), kAsMade) << mode;
    EXPECT_TRUE(ball.button->gameObject()->activeSelf()) << mode;
    EXPECT_FALSE(dialog->answerInProgress()) << mode << ": neither shake nor voice starts it";
    ball.button->onClick.Invoke();
    EXPECT_TRUE(dialog->answerInProgress()) << mode << ": the ball's own button still does";
    ASSERT_GE(UntilIdle(), 0);
    // Movement and sound go back to rest before the next dialog is made, as both belong to the
    // engine and outlive the dialog.
    e.input().SetAcceleration({0, 0, 1});
    e.Subsystem<engine::AudioSystem>().microphone().FeedLevel(0);
    dialog->gameObject()->SetActive(false);
    e.scene().Destroy(dialog->gameObject());
    Frames(1);
  }
}

TEST_F(BallManagerDialogTest, SpeechIsSetUpWithTheLanguageCodeTwice) {
  const std::pair<const char*, const char*> cases[] = {{"en", "en-EN"}, {"ru", "ru-RU"}, {"PT", "pt-PT"}};
  // The tag is the code in lower case, a hyphen and the code again in upper case, whatever case
  // came in: "PT" gives "pt-PT".
  for (const auto& [code, tag] : cases) EXPECT_EQ(BallManagerDialog::SpeechLanguageTag(code), tag);
  // Other values are set beforehand, so the checks below can pass only if the dialog sets the
  // speech up itself.
  e.Subsystem<engine::Speech>().Setting("xx-XX", 2, 2);
  FakeBall ball(e.scene(), "Ball");
  Show(ball);
  EXPECT_EQ(e.Subsystem<engine::Speech>().voiceSettings().locale, "en-EN");
  EXPECT_EQ(e.Subsystem<engine::Speech>().voiceSettings().pitch, 1);
}

TEST_F(BallManagerDialogTest, AKeyShowsItsTermAndAUsersTextShowsAsTypedAndIsSpoken) {
  const struct {
    std::string answer;
    std::string term;  // "" = shown as typed
  } cases[] = {{"answer_no", "answer_no"},
               {"Ask \"again\" \\ Спроси ещё", ""},
               {"", app::BallAnswerSetup::kNoActiveAnswer}};
  for (const auto& c : cases) {
    // The empty answer marks the case with every row switched off, where the hint takes the place
    // of an answer.
    if (c.answer.empty()) {
      auto& live = e.Subsystem<app::LiveAnswerSet>().answers;
      live.SetDefault({app::AnswerElementContent("answer_yes"), app::AnswerElementContent("answer_no")});
      live.SetActiveRow(0, false);
      live.SetActiveRow(1, false);
      app::BallUtils::SaveChanges(live);
    } else {
      OnlyAnswer(c.answer);
    }
    FakeBall ball(e.scene(), "Ball");
    Show(ball);
    ball.button->onClick.Invoke();
    // 0.05 s after the answer, which comes at 0.15 + 1.5 = 1.65 s.
    Seconds(1.7);
    EXPECT_EQ(ball.text->term(), c.term) << c.answer;
    const std::string shown = ball.text->gameObject()->GetComponent<engine::Text>()->text();
    if (c.term.empty()) {
      EXPECT_EQ(shown, c.answer);
    }
    ASSERT_FALSE(e.Subsystem<engine::Speech>().utterances().empty());
    // The words spoken are those on the screen, so for a built-in key it is the localized text
    // that is read out and not the key.
    EXPECT_EQ(e.Subsystem<engine::Speech>().utterances().back().text, shown) << c.answer;
    EXPECT_NEAR(1.7 + UntilIdle(), 1.65 + 1.0, 0.06) << c.answer << ": the ball is ready again";
    ball.button->onClick.Invoke();
    EXPECT_TRUE(dialog->answerInProgress()) << c.answer;
    ASSERT_GE(UntilIdle(), 0);
    dialog->gameObject()->SetActive(false);
    e.scene().Destroy(dialog->gameObject());
    Frames(1);
  }
}

TEST_F(BallManagerDialogTest, WithSpeechOffNothingIsSpokenAndVoiceModeWaitsOneSecond) {
  const struct {
    float voice;
    bool spoken;
    double wait;
  } cases[] = {{2, true, 3}, {1, false, 3}, {0, false, 1}};
  e.preferences().SetInt(BallManagerDialog::PERMISSION_KEY, 1);
  e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, BallManagerDialog::kVoiceMode);
  auto& mic = e.Subsystem<engine::AudioSystem>().microphone();
  for (const auto& c : cases) {
    e.preferences().SetFloat(BallManagerDialog::USE_VOICE_KEY, c.voice);
    FakeBall ball(e.scene(), "Ball");
    Show(ball);
    EXPECT_EQ(ball.text->term(), "ball_voice_text");
    // Utterances of earlier cases stay in the list, so only a growth beyond this count means that
    // this answer was spoken.
    const std::size_t spokenBefore = e.Subsystem<engine::Speech>().utterances().size();
    Frames(2);
    EXPECT_TRUE(dialog->micInitialized());
    mic.FeedLevel(0.5f);
    Seconds(0.3);
    mic.FeedLevel(0);
    EXPECT_TRUE(dialog->answerInProgress());
    // Together with the 0.3 s of sound this is 1.9 s after the level rose, past the answer but
    // before even the shorter wait ends.
    Seconds(1.6);
    EXPECT_TRUE(app::BallAnswerSetup::IsBuiltInAnswerKey(ball.text->term())) << c.voice;
    EXPECT_EQ(e.Subsystem<engine::Speech>().utterances().size() > spokenBefore, c.spoken) << c.voice;
    // Loud for 0.3 s: one cycle, the answer 0.15 + 1.5 s after the start, then the wait.
    EXPECT_NEAR(1.9 + UntilIdle(), 1.65 + c.wait, 0.06) << c.voice;
    dialog->gameObject()->SetActive(false);
    e.scene().Destroy(dialog->gameObject());
    Frames(1);
  }
}

TEST_F(BallManagerDialogTest, LoudnessStartsTheSequenceOneFrameLater) {
  e.preferences().SetInt(BallManagerDialog::PERMISSION_KEY, 1);
  e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, BallManagerDialog::kVoiceMode);
  FakeBall ball(e.scene(), "Ball");
  Show(ball);
  Frames(2);
  e.Subsystem<engine::AudioSystem>().microphone().FeedLevel(0.5f);
  while (!dialog->answerInProgress()) Frames(1);
  // The dialog counts as busy from the frame that hears the sound, but SHAKE_BALL goes out only
  // when the sequence starts in the next one.
  EXPECT_EQ(listener.shakes, 0) << "in progress, not yet started";
  Frames(1);
  EXPECT_EQ(listener.shakes, 1);
}

TEST_F(BallManagerDialogTest, TheMicrophoneOpensOnlyOnceThePermissionIsGranted) {
  e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, BallManagerDialog::kVoiceMode);
  auto& mic = e.Subsystem<engine::AudioSystem>().microphone();
  FakeBall ball(e.scene(), "Ball");
  Show(ball);
  mic.FeedLevel(0.5f);
  Seconds(0.5);
  EXPECT_FALSE(dialog->micInitialized());
  EXPECT_FALSE(dialog->answerInProgress()) << "no permission, no listening";
  auto* source = dialog->gameObject()->GetComponent<engine::AudioSource>();
  // While the microphone is closed the source stays on the master group; it moves to the
  // MICROPHONE group only when listening begins.
  EXPECT_EQ(source->outputAudioMixerGroup(), e.Subsystem<engine::AudioSystem>().mixer().master());

  e.preferences().SetInt(BallManagerDialog::PERMISSION_KEY, 1);
  app::library::Messenger::Broadcast("Messages.PERMISSION_CHANGES");
  // Checked without running a frame: the broadcast itself opens the microphone.
  EXPECT_TRUE(dialog->micInitialized());
  EXPECT_EQ(source->outputAudioMixerGroup(), e.Subsystem<engine::AudioSystem>().mixer().FindGroup("MICROPHONE"));
  Seconds(0.2);
  EXPECT_TRUE(dialog->answerInProgress()) << "the voice is heard now";
  mic.FeedLevel(0);
}

TEST_F(BallManagerDialogTest, WithoutAMicrophoneVoiceModeShowsItsPromptLogsOnceAndTheBallStaysUsable) {
  // Replaced before Show(), which takes the mixer groups from whichever audio system is installed
  // at that moment. Mic::Feed::None stands for a device without a microphone.
  e.InstallSubsystem(std::make_unique<engine::AudioSystem>(e, std::make_unique<engine::HeadlessAudioOutput>(),
                                                           std::make_unique<Mic>(Mic::Feed::None)));
  e.preferences().SetInt(BallManagerDialog::PERMISSION_KEY, 1);
  e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, BallManagerDialog::kVoiceMode);
  engine_test::LogSpy log;
  FakeBall ball(e.scene(), "Ball");
  Show(ball);
  // A second reason to open the microphone, after showing the dialog in voice mode; the log may
  // still hold only one line about it.
  app::library::Messenger::Broadcast("Messages.PERMISSION_CHANGES");
  Seconds(3);
  EXPECT_EQ(ball.text->term(), "ball_voice_text");
  EXPECT_FALSE(dialog->micInitialized());
  EXPECT_FALSE(dialog->answerInProgress());
  int lines = 0;
  for (const auto& entry : engine::Log::Entries())
    if (entry.text.find("[BallManagerDialog] there is no microphone") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1) << "asked twice to open it, said once";

  e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, BallManagerDialog::kTouchMode);
  // Makes the running dialog take up the mode just stored, so no new dialog is needed to leave
  // voice mode.
  dialog->GetLastToggle();
  ball.button->onClick.Invoke();
  EXPECT_TRUE(dialog->answerInProgress());
}

TEST_F(BallManagerDialogTest, ASilentMicrophoneNeverTriggers) {
  e.preferences().SetInt(BallManagerDialog::PERMISSION_KEY, 1);
  e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, BallManagerDialog::kVoiceMode);
  engine_test::LogSpy log;
  FakeBall ball(e.scene(), "Ball");
  Show(ball);
  Seconds(4);
  EXPECT_TRUE(dialog->micInitialized());
  EXPECT_FALSE(dialog->answerInProgress());
  // Silence is a working microphone with quiet samples, which must not be reported like a missing
  // one.
  EXPECT_FALSE(log.Has(engine::LogLevel::Warning, "[BallManagerDialog]")) << "a level feed gives silent samples";
}

TEST_F(BallManagerDialogTest, ANewBallKeepsTheStateShowsTheModeAndOnlyItsButtonAnswers) {
  FakeBall first(e.scene(), "First");
  Show(first);
  const engine::Vector3 startPos = dialog->startPos();
  // Moved away from its rest place before the swap, so a start position wrongly read again from
  // this ball would show.
  first.moving->SetPosition({0.5f, 2, 0});
  FakeBall second(e.scene(), "Second");
  // Destroyed but still there until the frame ends, so the dialog receives the new ball while the
  // old one exists.
  e.scene().Destroy(first.root);
  Hand(second);
  Hand(second);
  Frames(1);
  EXPECT_EQ(second.button->onClick.listenerCount(), 1u) << "handed twice, bound once";
  EXPECT_EQ(dialog->startPos().y, startPos.y);
  EXPECT_EQ(second.text->term(), "ball_touch_text");
  second.button->onClick.Invoke();
  Seconds(0.1);
  // One tap gives one broadcast; a button bound twice would have asked for two.
  EXPECT_EQ(listener.shakes, 1);
  Seconds(1.7);
  EXPECT_TRUE(app::BallAnswerSetup::IsBuiltInAnswerKey(second.text->term()));
  EXPECT_EQ(Vibrations(), 8u);
  ASSERT_GE(UntilIdle(), 0);

  // Stored and applied before the third ball exists, so that ball can get its prompt and hidden
  // button only from being handed over.
  e.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, BallManagerDialog::kShakeMode);
  dialog->GetLastToggle();
  FakeBall third(e.scene(), "Third");
  e.scene().Destroy(second.root);
  Hand(third);
  EXPECT_EQ(third.text->term(), "ball_shake_text");
  EXPECT_FALSE(third.button->gameObject()->activeSelf()) << "no taps in shake mode, whatever the ball";
}

TEST_F(BallManagerDialogTest, ABallReplacedMidShakeTakesOverTheCycleAndTheAnswerStillComes) {
  // The snap lasts until 0.15 s and the shake until 1.65 s, so the two times fall into one phase
  // each.
  for (double swapAt : {0.05, 0.8}) {  // during the snap, during the shake
    FakeBall first(e.scene(), "First");
    Show(first);
    first.button->onClick.Invoke();
    Seconds(swapAt);
    FakeBall second(e.scene(), "Second");
    // Hidden and destroyed before the new ball is handed over, the same order in which a theme
    // change takes the old one away.
    first.root->SetActive(false);
    e.scene().Destroy(first.root);
    Hand(second);
    const double idle = UntilIdle();
    ASSERT_GE(idle, 0) << "swapped at " << swapAt << ": the ball must be ready again";
    EXPECT_TRUE(app::BallAnswerSetup::IsBuiltInAnswerKey(second.text->term())) << swapAt;
    // rfind() from position 0 only tests the beginning, so either reveal passes; which one comes
    // depends on a draw this test leaves open.
    EXPECT_EQ(second.animator->currentState().rfind("triangleAnim", 0), 0u) << swapAt;
    dialog->gameObject()->SetActive(false);
    e.scene().Destroy(dialog->gameObject());
    Frames(1);
  }
}

TEST_F(BallManagerDialogTest, HidingTheToolMidShakeTakesTheBallAlongAndStopsEverything) {
  FakeBall ball(e.scene(), "Ball");
  Show(ball);
  ball.button->onClick.Invoke();
  Seconds(0.5);
  const std::size_t pulses = Vibrations();
  engine::Ref<engine::GameObject> root(ball.root);
  dialog->gameObject()->SetActive(false);
  e.scene().Destroy(dialog->gameObject());
  // Longer than a whole sequence of 2.65 s, so any pulse or answer still pending would have come
  // by now.
  Seconds(3);
  EXPECT_FALSE(root) << "the ball object goes with the tool";
  EXPECT_EQ(Vibrations(), pulses);
  // A sequence cut short is not counted as a try.
  EXPECT_EQ(e.preferences().GetString(app::AnalyticsUtils::TRIES_PER_SESSION_BALL), "");
}

}  // namespace
