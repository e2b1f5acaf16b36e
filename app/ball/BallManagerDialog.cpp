/*
 * Runs the ball's question cycle: a tap, a loud sound or a device shake starts it, and an answer
 * is drawn, shown, published and, if wanted, spoken. SetBall wakes the dialog with its first ball;
 * Update then polls the voice and shake triggers, while taps arrive through OnAnswerClick. A cycle
 * goes through StartAnswerSequence, OnSnapped, Shake, EndShake and AnswerReveal, with `_phase`
 * marking the stage. EndShake repeats Shake while `_canStopAnswer` is false, a flag shared by the
 * timer, the taps and the polling.
 */
#include "app/ball/BallManagerDialog.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "app/audio/SoundPlayer.hpp"
#include "app/ball/BallMove.hpp"
#include "app/ball/BallUtils.hpp"
#include "app/ball/LiveAnswerSet.hpp"
#include "app/core/AnalyticsUtils.hpp"
#include "app/core/ComfortSettings.hpp"
#include "app/core/Context.hpp"
#include "app/core/ShownResult.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/core/Vibration.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/triggers/MicrophoneLevel.hpp"
#include "app/triggers/ShakeDetector.hpp"
#include "app/triggers/TouchTrigger.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/device/Random.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/render/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/speech/Speech.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

constexpr double kSnapTime = 0.15;
constexpr double kShakeTime = 1.5;
// Has to stay below kShakeTime, as 0.25 stays below 0.4 in the calm pair: in touch mode the timer
// must set `_canStopAnswer` before the shake ends, or a single tap would bring a second shake.
constexpr double kCanStopTime = 1;
// With motion reduced a cycle is a short still pause while the answer fades
// in, and the trigger may end it sooner; the steps and draws stay the same.
constexpr double kCalmShakeTime = 0.4;
constexpr double kCalmCanStopTime = 0.25;
constexpr float kPanelAsideX = 100;
constexpr float kPanelAsideAngle = 60;

// One cycle's pulses and the pauses between them: the last comes as the shake ends.
constexpr std::array<int, 8> kPulses = {10, 10, 10, 10, 15, 15, 20, 20};
// Five gaps of 0.2 and two of 0.25 add up to 1.5, the value of kShakeTime, so the two have to
// change together.
constexpr std::array<double, 7> kPulseGaps = {0.2, 0.2, 0.2, 0.2, 0.2, 0.25, 0.25};

std::string Cased(std::string text, bool upper) {
  // Takes an unsigned char because toupper and tolower are undefined for negative values other
  // than EOF, which a plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [upper](unsigned char c) {
    return static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
  });
  return text;
}

engine::Text* FieldOf(const engine::Ref<engine::Localize>& binding) {
  engine::Localize* localize = binding.get();
  return localize ? localize->gameObject()->GetComponent<engine::Text>() : nullptr;
}

BallMove* MoveOf(const engine::Ref<engine::Transform>& ball) {
  engine::Transform* t = ball.get();
  return t ? t->gameObject()->GetComponent<BallMove>() : nullptr;
}

// The component of type T on `object`, added when the template gave none.
template <typename T>
engine::Ref<T> Beside(engine::GameObject* object) {
  T* found = object->GetComponent<T>();
  return engine::Ref<T>(found ? found : object->AddComponent<T>());
}

}  // namespace

// Uses the language code as the region too: "de" gives "de-DE". It expects a bare language code.
std::string BallManagerDialog::SpeechLanguageTag(const std::string& languageCode) {
  return Cased(languageCode, false) + "-" + Cased(languageCode, true);
}

void BallManagerDialog::Awake() {
  _touch = Beside<TouchTrigger>(gameObject());
  _shake = Beside<ShakeDetector>(gameObject());
  _microphone = Beside<MicrophoneLevel>(gameObject());
  _microphone->listener = "BallManagerDialog";
  // Connected once, to the trigger and not to a ball's button: SetBall only points the trigger at
  // the new button, so this connection outlasts a change of ball.
  _touch->onTap.Connect(this, &BallManagerDialog::OnAnswerClick);
}

void BallManagerDialog::OnEnable() {
  library::Messenger::AddListener(Messages::PERMISSION_CHANGES, this, &BallManagerDialog::InitMic);
  library::Messenger::AddListener(Messages::MICRO_SENS_CHANGED, this, &BallManagerDialog::SetSensitivity);
  library::Messenger::AddListener(Messages::TRIGGER_MODE_CHANGED, this, &BallManagerDialog::GetLastToggle);
}

// Removes the same three listeners that OnEnable adds, so that enabling again does not subscribe
// twice.
void BallManagerDialog::OnDisable() {
  library::Messenger::RemoveListener(Messages::PERMISSION_CHANGES, this, &BallManagerDialog::InitMic);
  library::Messenger::RemoveListener(Messages::MICRO_SENS_CHANGED, this, &BallManagerDialog::SetSensitivity);
  library::Messenger::RemoveListener(Messages::TRIGGER_MODE_CHANGED, this, &BallManagerDialog::GetLastToggle);
  // The ball object is a world root of its own: it goes with the tool.
  if (engine::Transform* ball = _ballTransform.get())
    if (engine::Transform* owner = ball->parent()) scene().Destroy(owner->gameObject());
}

void BallManagerDialog::OnDestroy() {
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  for (const engine::Ref<engine::Object>& target :
       {engine::Ref<engine::Object>(_ballTransform), engine::Ref<engine::Object>(_textPanel)}) {
    if (!target) continue;
    tweens.PauseTweensOf(target);
    tweens.KillTweensOf(target, false);
  }
}

// CheckTriggerStarts relies on this being false for a missing component, since it dereferences
// `_microphone` right after.
bool BallManagerDialog::micInitialized() const {
  const MicrophoneLevel* microphone = _microphone.get();
  return microphone && microphone->isOpen();
}

// The new references are stored first, since everything after works on them. The first ball leaves
// Phase::Asleep through Initialize; later ones get only the mode prompt and, if one is running,
// the cycle.
void BallManagerDialog::SetBall(engine::Ref<engine::Localize> ansText, engine::Ref<engine::Button> ansButton,
                                engine::Ref<engine::GameObject> parentAnswer, engine::Ref<engine::Animator> animator,
                                engine::Ref<engine::Image> textPanel, engine::Ref<engine::Transform> ball) {
  _answerText = std::move(ansText);
  _answerButton = std::move(ansButton);
  _parentAnswerPanel = std::move(parentAnswer);
  _animator = std::move(animator);
  _textPanel = std::move(textPanel);
  _ballTransform = std::move(ball);
  if (TouchTrigger* touch = _touch.get()) touch->Watch(_answerButton);
  if (_phase == Phase::Asleep) {
    Initialize();
  } else {
    // A ball made after a theme change shows the mode as the last one did:
    // in shake or voice mode its button must not answer taps.
    ShowModePrompt();
    CarryCycleToNewBall();
  }
}

void BallManagerDialog::CarryCycleToNewBall() {
  // Nothing is carried when no step tween is active: during Starting the waiting routine will use
  // the new ball anyway, and for Answering EndShake has already cleared `_cycleStep`.
  if (!answerInProgress() || !_cycleStep.IsActive() || _cycleBall == _ballTransform) return;
  // The old ball goes at the frame's end and its shake with it, silently:
  // without this the answer would never come and the ball never be ready.
  _cycleStep.Kill(false);
  _cycleStep = {};
  if (BallMove* move = MoveOf(_ballTransform)) move->Stop();
  // The cycle goes straight to Shake even if the old ball was still snapping, so the hiding that
  // OnSnapped would have done is done here, without a fade.
  HideAnswerAtOnce();
  Shake();
}

// Runs for the first ball only, so the settings button is connected once. The position taken from
// this ball is also where later balls snap to. Setting Idle is what lets Update begin polling.
void BallManagerDialog::Initialize() {
  BallUtils::OpenAnswerSet(engine().Subsystem<LiveAnswerSet>().answers, ballAnswerSetupDEFAULT);
  GetLastToggle();
  InitMic();
  if (ShakeDetector* shake = _shake.get()) shake->Configure(shakeDetectionTreshol, minShakeInterval);
  if (engine::Button* settings = _settingsButton.get())
    settings->onClick.Connect(this, &BallManagerDialog::ShowSettings);
  SetupTextToSpeech();
  if (engine::Transform* ball = _ballTransform.get()) _startPos = ball->position();
  _phase = Phase::Idle;
  SetSensitivity();
}

// Replaces the whole live set, the user's own answers included; the defaults are copied and stay
// as they are.
void BallManagerDialog::ResetAnswers() {
  engine().Subsystem<LiveAnswerSet>().answers.SetDefault(ballAnswerSetupDEFAULT.GetAnswersContent());
}

void BallManagerDialog::ShowSettings() {
  if (auto* container = scene().FindObjectOfType<BallDialogsContainer>()) {
    container->ShowBallSettings();
  } else {
    engine::Log::Error("[BallManagerDialog] the scene has no dialogs container for the ball settings");
  }
}

void BallManagerDialog::SetupTextToSpeech() {
  const std::string code = engine().Subsystem<engine::Localization>().CurrentLanguageCode();
  engine().Subsystem<engine::Speech>().Setting(SpeechLanguageTag(code), 1, 1);
}

// Turns the stored fraction into a loudness threshold between the two bounds: with bounds 0.2 and
// 0.8, a stored 0.25 gives 0.2 + 0.6 * 0.25 = 0.35, and the default 0.5 gives the midpoint.
// Nothing is clamped, so the fraction has to lie between 0 and 1.
void BallManagerDialog::SetSensitivity() {
  const float x = _microPhoneSensitivityMinMax.x;
  const float y = _microPhoneSensitivityMinMax.y;
  _microSens = x + (y - x) * engine().preferences().GetFloat(MICRO_SENS_KEY, 0.5f);
}

void BallManagerDialog::GetLastToggle() {
  currentToggleInSettings = engine().preferences().GetInt(LAST_TOGGLE_KEY, kTouchMode);
  ShowModePrompt();
}

// The prompt replaces whatever the answer field shows, so a change of mode also takes the last
// answer off the ball. The button is shown in touch mode only.
void BallManagerDialog::ShowModePrompt() {
  const char* prompt = nullptr;
  bool buttonShown = false;
  switch (currentToggleInSettings) {
    case kVoiceMode: prompt = Term("ball_voice_text"); break;
    case kShakeMode: prompt = Term("ball_shake_text"); break;
    case kTouchMode:
      prompt = Term("ball_touch_text");
      buttonShown = true;
      break;
    default: return;  // a mode this app never writes: the ball stays as it was made
  }
  if (engine::Localize* text = _answerText.get()) text->SetTerm(prompt);
  if (engine::Button* button = _answerButton.get()) button->gameObject()->SetActive(buttonShown);
}

void BallManagerDialog::InitMic() {
  MicrophoneLevel* microphone = _microphone.get();
  if (!microphone) return;
  // Opened whenever it may be, whatever the mode: only the voice mode listens.
  if (engine().preferences().GetInt(PERMISSION_KEY, 0) != 1) return microphone->StayClosed(_mixerGroupMaster);
  microphone->Open(_mixerGroupMicrophone);
}

bool BallManagerDialog::ActiveInScene() const { return gameObject()->activeInHierarchy(); }

void BallManagerDialog::Update() {
  // The threshold, the shake settings and the answer set are not ready until Initialize has run.
  if (_phase == Phase::Asleep) return;
  CheckTriggerGoesOn();
  if (!answerInProgress()) CheckTriggerStarts();
}

// In voice and shake mode this rewrites `_canStopAnswer` on each update, over anything the timer
// or a tap has set; touch mode leaves the flag to those two. With a threshold of 0.35, a loudness
// of 0.36 starts a cycle, exactly 0.35 starts none but keeps a running one going, and 0.34 lets it
// end.
void BallManagerDialog::CheckTriggerGoesOn() {
  if (currentToggleInSettings == kVoiceMode) {
    if (const MicrophoneLevel* microphone = _microphone.get()) _canStopAnswer = microphone->Loudness() < _microSens;
  } else if (currentToggleInSettings == kShakeMode) {
    if (const ShakeDetector* shake = _shake.get()) _canStopAnswer = !shake->KeepsShaking();
  }
}

void BallManagerDialog::CheckTriggerStarts() {
  if (currentToggleInSettings == kVoiceMode && micInitialized()) {
    if (_microphone->Loudness() <= _microSens) return;
    // Set before the routine waits, so the cycle already counts as begun while its real start is
    // still pending.
    _phase = Phase::Starting;
    if (ActiveInScene()) StartRoutine(DelayedSequenceStart());
  } else if (currentToggleInSettings == kShakeMode) {
    if (ShakeDetector* shake = _shake.get(); shake && shake->TakeStart()) StartAnswerSequence();
  }
}

engine::Routine BallManagerDialog::DelayedSequenceStart() {
  co_await engine::Seconds(0);
  StartAnswerSequence();
}

// The first tap starts a cycle and silences speech; a tap during one may prolong it. At normal
// speed the timer fires 1 s into a shake of 1.5 s: a tap at 0.5 s is undone by the timer and the
// shake ends on time, while a tap at 1.2 s leaves the flag false and brings one more shake.
void BallManagerDialog::OnAnswerClick() {
  if (!answerInProgress()) {
    StartAnswerSequence();
    engine().Subsystem<engine::Speech>().StopSpeak();
    return;
  }
  // Ceased only if the cycle's own timer comes after this tap.
  _canStopAnswer = false;
}

engine::Routine BallManagerDialog::CanStopTimer() {
  co_await engine::Seconds(ComfortSettings::ReduceMotion() ? kCalmCanStopTime : kCanStopTime);
  _canStopAnswer = true;
}

void BallManagerDialog::StartAnswerSequence() {
  _phase = Phase::Snapping;
  // The answer is spoken once the shake ends: the voice is readied meanwhile.
  if (engine().preferences().GetFloat(USE_VOICE_KEY, 2) > 1) engine().Subsystem<engine::Speech>().Prepare();
  library::Messenger::Broadcast(Messages::SHAKE_BALL);
  // The ball's own movement stops here so that it does not work against the snap and shake tweens;
  // EndShake starts it again.
  if (BallMove* move = MoveOf(_ballTransform)) move->Stop();
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  tweens.Move(_ballTransform, _startPos, kSnapTime).SetEase(engine::Ease::Linear);
  engine::Ref<BallManagerDialog> self(this);
  // Remembers which ball the step runs on, so that CarryCycleToNewBall can tell a replaced ball
  // from the same one.
  _cycleBall = _ballTransform;
  // Move and scale take the same time, so the completion of the scale stands for both. The
  // callback holds a Ref and does nothing if the dialog is gone by then.
  _cycleStep = tweens.Scale(_ballTransform, 1.0f, kSnapTime).OnComplete([self] {
    if (BallManagerDialog* dialog = self.get()) dialog->OnSnapped();
  });
}

void BallManagerDialog::OnSnapped() {
  if (SoundPlayer* sounds = Context::SoundPlayer())
    sounds->PlaySound("Sound_ball", AudioMixerController::MasterMixerGroup::SFX, 0.3f);
  auto& fades = engine().Subsystem<engine::TweenManager>();
  // The panel fades over half a second, but the text vanishes at once with a duration of 0.
  fades.FadeProperty(_textPanel, &engine::Image::color, &engine::Image::SetColor, 0.0f, 0.5);
  fades.FadeProperty(engine::Ref<engine::Text>(FieldOf(_answerText)), &engine::Text::color, &engine::Text::SetColor,
                     0.0f, 0);
  Shake();
}

void BallManagerDialog::HideAnswerAtOnce() {
  auto& fades = engine().Subsystem<engine::TweenManager>();
  fades.FadeProperty(_textPanel, &engine::Image::color, &engine::Image::SetColor, 0.0f, 0);
  fades.FadeProperty(engine::Ref<engine::Text>(FieldOf(_answerText)), &engine::Text::color, &engine::Text::SetColor,
                     0.0f, 0);
}

void BallManagerDialog::Shake() {
  _phase = Phase::Shaking;
  // One draw from 0 to 3 settles two choices: 0 and 2 put the panel on the left, and EndShake
  // plays "triangleAnim" for 0 and 1. So 2 means left with "triangleAnimDown", and 1 means right
  // with "triangleAnim". A repeated shake draws again.
  _r = engine().random().Range(0, 4);
  const bool left = _r == 0 || _r == 2;
  if (engine::GameObject* panel = _parentAnswerPanel.get()) {
    engine::Transform* t = panel->transform();
    // A slide still running from an earlier reveal would pull the panel back from the place set
    // below.
    engine().Subsystem<engine::TweenManager>().KillTweensOf(engine::Ref<engine::Object>(t), false);
    engine::Vector3 at = t->localPosition();
    at.x = left ? -kPanelAsideX : kPanelAsideX;
    t->SetLocalPosition(at);
    t->SetLocalEulerAngles({0, 0, left ? kPanelAsideAngle : -kPanelAsideAngle});
  }
  if (engine::Animator* animator = _animator.get()) animator->SetEnabled(false);
  if (!ActiveInScene()) return;

  StartRoutine(VibrationPattern());
  // A timer left from the previous shake would fire too early in this one and undo a tap that
  // should prolong it.
  if (_canStopTimer) StopRoutine(_canStopTimer);
  _canStopTimer = StartRoutine(CanStopTimer());
  engine::Ref<BallManagerDialog> self(this);
  _cycleBall = _ballTransform;
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  // After the snap the ball is already at scale 1, so the calm variant moves nothing and serves as
  // a timer whose completion calls EndShake.
  _cycleStep = (ComfortSettings::ReduceMotion() ? tweens.Scale(_ballTransform, 1.0f, kCalmShakeTime)
                                                 : tweens.ShakePosition(_ballTransform, kShakeTime, {1.7f, 1, 0}, 6, 30,
                                                                        false, false))
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self] {
                     if (BallManagerDialog* dialog = self.get()) dialog->EndShake();
                   });
}

engine::Routine BallManagerDialog::VibrationPattern() {
  for (std::size_t i = 0; i < kPulses.size(); ++i) {
    Vibration::Vibrate(kPulses[i]);
    if (i < kPulseGaps.size()) co_await engine::Seconds(kPulseGaps[i]);
  }
}

void BallManagerDialog::EndShake() {
  if (!_canStopAnswer) {
    // Set before the next shake so that in touch mode it is the last one, unless another late tap
    // clears the flag.
    _canStopAnswer = true;
    Shake();
    return;
  }
  // Cleared for the next cycle, which has to earn its end through its own timer or polling.
  _canStopAnswer = false;
  // With no step held, a ball swapped in during the answer does not start shaking again.
  _cycleStep = {};
  _phase = Phase::Answering;
  if (ActiveInScene()) StartRoutine(AnswerReveal());
  if (engine::Animator* animator = _animator.get()) {
    animator->SetEnabled(true);
    const char* state = _r == 0 || _r == 1 ? "triangleAnim" : "triangleAnimDown";
    if (animator->HasState(state)) animator->Play(state);
  }
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  tweens.FadeProperty(engine::Ref<engine::Text>(FieldOf(_answerText)), &engine::Text::color, &engine::Text::SetColor,
                      1.0f, 1);
  tweens.FadeProperty(_textPanel, &engine::Image::color, &engine::Image::SetColor, 1.0f, 1);
  if (engine::GameObject* panel = _parentAnswerPanel.get()) {
    engine::Ref<engine::Transform> t(panel->transform());
    tweens.LocalMoveX(t, 0, 0.5);
    tweens.LocalRotate(t, {0, 0, 0}, 0.5);
  }
  if (BallMove* move = MoveOf(_ballTransform); move && !ComfortSettings::ReduceMotion()) move->StartAnim();
}

// Built-in keys and the "no active answer" term are shown translated. The test goes by content
// alone, so a typed text that equals a key exactly is translated as well.
void BallManagerDialog::ShowAnswerText(const std::string& text) {
  engine::Localize* binding = _answerText.get();
  if (!binding) return;
  if (BallAnswerSetup::IsBuiltInAnswerKey(text) || text == BallAnswerSetup::kNoActiveAnswer) {
    binding->SetTerm(text);
    return;
  }
  binding->SetTerm({});  // a text of the user's own: shown as typed, never looked up
  if (engine::Text* field = FieldOf(_answerText)) field->SetText(text);
}

// The ball speaks through its own switch, so the app's voice leaves it alone.
void BallManagerDialog::PublishAnswer(const std::string& answer) const {
  ShownResult result;
  result.tool = ShownResult::kBall;
  // Reads back what the field shows, so a built-in answer is published in its translated form.
  // This is why ShowAnswerText has to run first; the raw answer is used only when the field is
  // missing or empty.
  if (const engine::Text* field = FieldOf(_answerText)) result.text = field->text();
  const engine::Localize* binding = _answerText.get();
  if (binding) result.term = binding->term();
  if (result.text.empty()) result.text = answer;
  result.speech = result.text;
  result.speaksItself = true;
  result.Publish();
}

engine::Routine BallManagerDialog::AnswerReveal() {
  AnalyticsUtils::AppendBallTries();
  // Drawn once per cycle, after the last shake, so prolonging the shake does not use up extra
  // draws.
  const std::string answer = engine().Subsystem<LiveAnswerSet>().answers.LoadAnswer();
  ShowAnswerText(answer);
  PublishAnswer(answer);
  const float voice = engine().preferences().GetFloat(USE_VOICE_KEY, 2);
  if (voice > 1) {
    // Speaks the field's text and not `answer`, which may be a term key.
    if (engine::Text* field = FieldOf(_answerText)) engine().Subsystem<engine::Speech>().StartSpeak(field->text());
  }
  // The phase stays Answering during this wait, which holds off the next cycle. With the default
  // voice value of 2 it lasts 3 s in voice mode and 1 s in the other modes.
  co_await engine::Seconds(voice > 0 && currentToggleInSettings == kVoiceMode ? 3.0 : 1.0);
  _phase = Phase::Idle;
  // The mode is read after the wait, so a switch to voice or shake made meanwhile keeps the button
  // hidden.
  if (currentToggleInSettings == kTouchMode)
    if (engine::Button* button = _answerButton.get()) button->gameObject()->SetActive(true);
}

}  // namespace app
