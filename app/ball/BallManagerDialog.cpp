#include "app/ball/BallManagerDialog.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "app/audio/SoundPlayer.hpp"
#include "app/ball/BallMove.hpp"
#include "app/ball/BallUtils.hpp"
#include "app/ball/LiveAnswerSet.hpp"
#include "app/core/AnalyticsUtils.hpp"
#include "app/core/Context.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/core/Vibration.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Microphone.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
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
constexpr double kCanStopTime = 1;
constexpr float kPanelAsideX = 100;
constexpr float kPanelAsideAngle = 60;
// A microphone that has given nothing by then is reported once.
constexpr double kMicSilenceReportAfter = 2;

// One cycle's pulses and the pauses between them: the last comes as the shake ends.
constexpr std::array<int, 8> kPulses = {10, 10, 10, 10, 15, 15, 20, 20};
constexpr std::array<double, 7> kPulseGaps = {0.2, 0.2, 0.2, 0.2, 0.2, 0.25, 0.25};

std::string Cased(std::string text, bool upper) {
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

}  // namespace

float BallManagerDialog::AverageVolume(const std::vector<float>& samples) {
  const std::size_t from = samples.size() > kVolumeSamples ? samples.size() - kVolumeSamples : 0;
  float levelMax = 0;
  for (std::size_t i = from; i < samples.size(); ++i) levelMax += std::fabs(samples[i]);
  return levelMax * 0.00390625f;
}

std::string BallManagerDialog::SpeechLanguageTag(const std::string& languageCode) {
  return Cased(languageCode, false) + "-" + Cased(languageCode, true);
}

void BallManagerDialog::Awake() {
  _audio = engine::Ref<engine::AudioSource>(gameObject()->GetComponent<engine::AudioSource>());
}

void BallManagerDialog::OnEnable() {
  library::Messenger::AddListener(Messages::PERMISSION_CHANGES, this, &BallManagerDialog::InitMic);
  library::Messenger::AddListener(Messages::MICRO_SENS_CHANGED, this, &BallManagerDialog::SetSensitivity);
}

void BallManagerDialog::OnDisable() {
  library::Messenger::RemoveListener(Messages::PERMISSION_CHANGES, this, &BallManagerDialog::InitMic);
  library::Messenger::RemoveListener(Messages::MICRO_SENS_CHANGED, this, &BallManagerDialog::SetSensitivity);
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

void BallManagerDialog::SetBall(engine::Ref<engine::Localize> ansText, engine::Ref<engine::Button> ansButton,
                                engine::Ref<engine::GameObject> parentAnswer, engine::Ref<engine::Animator> animator,
                                engine::Ref<engine::Image> textPanel, engine::Ref<engine::Transform> ball) {
  _answerText = std::move(ansText);
  _answerButton = std::move(ansButton);
  _parentAnswerPanel = std::move(parentAnswer);
  _animator = std::move(animator);
  _textPanel = std::move(textPanel);
  _ballTransform = std::move(ball);

  // One handler, on the ball shown: handlers must not pile up on a button
  // handed over again.
  if (engine::Button* old = _boundButton.get()) old->onClick.RemoveListener(_boundListener);
  _boundButton = _answerButton;
  if (engine::Button* button = _answerButton.get()) {
    engine::Ref<BallManagerDialog> self(this);
    _boundListener = button->onClick.AddListener([self] {
      if (BallManagerDialog* dialog = self.get()) dialog->OnAnswerClick();
    });
  }
  if (!_initialized) {
    Initialize();
  } else {
    // A ball made after a theme change shows the mode as the last one did:
    // in shake or voice mode its button must not answer taps.
    ShowModePrompt();
    CarryCycleToNewBall();
  }
}

void BallManagerDialog::CarryCycleToNewBall() {
  if (!_answerInProgress || !_cycleStep.IsActive() || _cycleBall == _ballTransform) return;
  // The old ball goes at the frame's end and its shake with it, silently:
  // without this the answer would never come and the ball never be ready.
  _cycleStep.Kill(false);
  _cycleStep = {};
  if (BallMove* move = MoveOf(_ballTransform)) move->Stop();
  HideAnswerAtOnce();
  Shake();
}

void BallManagerDialog::Initialize() {
  BallUtils::OpenAnswerSet(engine().Subsystem<LiveAnswerSet>().answers, ballAnswerSetupDEFAULT);
  GetLastToggle();
  InitMic();
  sqrShakeDetectionTreshol = shakeDetectionTreshol * shakeDetectionTreshol;
  if (engine::Button* settings = _settingsButton.get()) {
    engine::Ref<BallManagerDialog> self(this);
    settings->onClick.AddListener([self] {
      if (BallManagerDialog* dialog = self.get()) dialog->ShowSettings();
    });
  }
  SetupTextToSpeech();
  if (engine::Transform* ball = _ballTransform.get()) _startPos = ball->position();
  _initialized = true;
  SetSensitivity();
}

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

void BallManagerDialog::SetSensitivity() {
  const float x = _microPhoneSensitivityMinMax.x;
  const float y = _microPhoneSensitivityMinMax.y;
  _microSens = x + (y - x) * engine().preferences().GetFloat(MICRO_SENS_KEY, 0.5f);
}

void BallManagerDialog::GetLastToggle() {
  currentToggleInSettings = engine().preferences().GetInt(LAST_TOGGLE_KEY, kTouchMode);
  ShowModePrompt();
}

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
  if (!_audio) _audio = engine::Ref<engine::AudioSource>(gameObject()->GetComponent<engine::AudioSource>());
  engine::AudioSource* audio = _audio.get();
  if (engine().preferences().GetInt(PERMISSION_KEY, 0) != 1) {
    if (audio) audio->SetOutputAudioMixerGroup(_mixerGroupMaster);
    return;
  }
  if (_initializationMic) return;  // already recording; a second start would only drop what it holds
  if (!audio) {
    engine::Log::Error("[BallManagerDialog] no audio source to play the microphone through");
    return;
  }
  engine::Microphone& microphone = engine().Subsystem<engine::AudioSystem>().microphone();
  const std::vector<std::string> devices = microphone.Devices();
  if (devices.empty()) return ReportMicMissing("there is no microphone");
  _micDevice = devices.front();
  std::shared_ptr<engine::AudioClip> clip = microphone.Start(_micDevice, true, kMicSeconds, kMicFrequency);
  if (!clip) return ReportMicMissing("the microphone \"" + _micDevice + "\" did not start recording");
  _initializationMic = true;
  audio->SetClip(std::move(clip));
  audio->SetOutputAudioMixerGroup(_mixerGroupMicrophone);
  audio->SetLoop(true);
  audio->SetMute(false);
  _micWaitingForSamples = true;
  _micStartedAt = engine().clock().unscaledTime();
  PlayMicOnceSamplesArrive();
}

void BallManagerDialog::ReportMicMissing(const std::string& why) {
  if (std::exchange(_micMissingLogged, true)) return;
  engine::Log::Warning("[BallManagerDialog] " + why + ": the voice trigger cannot hear");
}

void BallManagerDialog::PlayMicOnceSamplesArrive() {
  if (!_micWaitingForSamples) return;
  engine::AudioSource* audio = _audio.get();
  if (!audio) return;
  if (engine().Subsystem<engine::AudioSystem>().microphone().GetPosition(_micDevice) >= 1) {
    _micWaitingForSamples = false;
    audio->Play();
    return;
  }
  if (!_micSilenceLogged && engine().clock().unscaledTime() - _micStartedAt >= kMicSilenceReportAfter) {
    _micSilenceLogged = true;
    engine::Log::Warning("[BallManagerDialog] the microphone \"" + _micDevice +
                         "\" has given no samples yet (refused?): the voice trigger hears nothing");
  }
}

float BallManagerDialog::GetLoudness() const {
  engine::AudioSource* audio = _audio.get();
  if (!audio || !audio->isPlaying()) return 0;
  audio->GetOutputData(_samples, 0);
  return AverageVolume(_samples) * sensitivity;
}

bool BallManagerDialog::ActiveInScene() const { return gameObject()->activeInHierarchy(); }

void BallManagerDialog::Update() {
  if (!_initialized) return;
  PlayMicOnceSamplesArrive();

  if (currentToggleInSettings == kVoiceMode) {
    _canStopAnswer = GetLoudness() < _microSens;
    if (!_canStopAnswer) RestartCanStopTimer();
  } else if (currentToggleInSettings == kShakeMode) {
    const engine::Vector3& a = engine().input().acceleration();
    if (a.x * a.x + a.y * a.y + a.z * a.z >= sqrShakeDetectionTreshol) {
      _canStopAnswer = engine().clock().unscaledTime() < timeSinceLastShake + minShakeInterval;
      if (!_canStopAnswer) RestartCanStopTimer();
    } else {
      _canStopAnswer = true;
    }
  }

  if (_answerInProgress) return;
  if (currentToggleInSettings == kVoiceMode && _initializationMic) {
    StartVoiceCheck();
  } else if (currentToggleInSettings == kShakeMode) {
    StartShakeCheck();
  }
}

void BallManagerDialog::RestartCanStopTimer() {
  if (_resetterCoroutine) StopRoutine(_resetterCoroutine);
  _resetterCoroutine = {};
  if (ActiveInScene()) _resetterCoroutine = StartRoutine(CanStopTimer());
}

engine::Routine BallManagerDialog::CanStopTimer() {
  co_await engine::Seconds(kCanStopTime);
  _canStopAnswer = true;
}

void BallManagerDialog::StartVoiceCheck() {
  if (GetLoudness() <= _microSens) return;
  _answerInProgress = true;
  if (ActiveInScene()) StartRoutine(DelayedSequenceStart());
}

engine::Routine BallManagerDialog::DelayedSequenceStart() {
  co_await engine::Seconds(0);
  StartAnswerSequence();
}

void BallManagerDialog::StartShakeCheck() {
  const engine::Vector3& a = engine().input().acceleration();
  const float now = static_cast<float>(engine().clock().unscaledTime());
  if (a.x * a.x + a.y * a.y + a.z * a.z < sqrShakeDetectionTreshol || now < timeSinceLastShake + minShakeInterval)
    return;
  _answerInProgress = true;
  StartAnswerSequence();
  timeSinceLastShake = now;
}

void BallManagerDialog::OnAnswerClick() {
  if (!_answerInProgress) {
    _answerInProgress = true;
    StartAnswerSequence();
    engine().Subsystem<engine::Speech>().StopSpeak();
    return;
  }
  _canStopAnswer = false;
  RestartCanStopTimer();
}

void BallManagerDialog::StartAnswerSequence() {
  library::Messenger::Broadcast(Messages::SHAKE_BALL);
  if (BallMove* move = MoveOf(_ballTransform)) move->Stop();
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  tweens.Move(_ballTransform, _startPos, kSnapTime).SetEase(engine::Ease::Linear);
  engine::Ref<BallManagerDialog> self(this);
  _cycleBall = _ballTransform;
  _cycleStep = tweens.Scale(_ballTransform, 1.0f, kSnapTime).OnComplete([self] {
    BallManagerDialog* dialog = self.get();
    if (!dialog) return;
    if (SoundPlayer* sounds = Context::SoundPlayer())
      sounds->PlaySound("Sound_ball", AudioMixerController::MasterMixerGroup::SFX, 0.3f);
    auto& fades = dialog->engine().Subsystem<engine::TweenManager>();
    fades.FadeProperty(dialog->_textPanel, &engine::Image::color, &engine::Image::SetColor, 0.0f, 0.5);
    fades.FadeProperty(engine::Ref<engine::Text>(FieldOf(dialog->_answerText)), &engine::Text::color,
                       &engine::Text::SetColor, 0.0f, 0);
    dialog->Shake();
  });
}

void BallManagerDialog::HideAnswerAtOnce() {
  auto& fades = engine().Subsystem<engine::TweenManager>();
  fades.FadeProperty(_textPanel, &engine::Image::color, &engine::Image::SetColor, 0.0f, 0);
  fades.FadeProperty(engine::Ref<engine::Text>(FieldOf(_answerText)), &engine::Text::color, &engine::Text::SetColor,
                     0.0f, 0);
}

void BallManagerDialog::Shake() {
  _r = engine().random().Range(0, 4);
  const bool left = _r == 0 || _r == 2;
  if (engine::GameObject* panel = _parentAnswerPanel.get()) {
    engine::Transform* t = panel->transform();
    engine().Subsystem<engine::TweenManager>().KillTweensOf(engine::Ref<engine::Object>(t), false);
    engine::Vector3 at = t->localPosition();
    at.x = left ? -kPanelAsideX : kPanelAsideX;
    t->SetLocalPosition(at);
    t->SetLocalEulerAngles({0, 0, left ? kPanelAsideAngle : -kPanelAsideAngle});
  }
  if (engine::Animator* animator = _animator.get()) animator->SetEnabled(false);
  if (!ActiveInScene()) return;

  StartRoutine(VibrationPattern());
  StartRoutine(CanStopTimer());
  engine::Ref<BallManagerDialog> self(this);
  const auto endShake = [self] {
    if (BallManagerDialog* dialog = self.get()) dialog->EndShake();
  };
  _cycleBall = _ballTransform;
  _cycleStep = engine().Subsystem<engine::TweenManager>()
      .ShakePosition(_ballTransform, kShakeTime, {1.7f, 1, 0}, 6, 30, false, false)
      .SetEase(engine::Ease::Linear)
      .OnComplete(endShake);
}

engine::Routine BallManagerDialog::VibrationPattern() {
  for (std::size_t i = 0; i < kPulses.size(); ++i) {
    Vibration::Vibrate(kPulses[i]);
    if (i < kPulseGaps.size()) co_await engine::Seconds(kPulseGaps[i]);
  }
}

void BallManagerDialog::EndShake() {
  if (!_canStopAnswer) {
    _canStopAnswer = true;
    Shake();
    return;
  }
  _canStopAnswer = false;
  _cycleStep = {};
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
  if (BallMove* move = MoveOf(_ballTransform)) move->StartAnim();
}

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

engine::Routine BallManagerDialog::AnswerReveal() {
  AnalyticsUtils::AppendBallTries();
  ShowAnswerText(engine().Subsystem<LiveAnswerSet>().answers.LoadAnswer());
  const float voice = engine().preferences().GetFloat(USE_VOICE_KEY, 2);
  if (voice > 1) {
    if (engine::Text* field = FieldOf(_answerText)) engine().Subsystem<engine::Speech>().StartSpeak(field->text());
  }
  co_await engine::Seconds(voice > 0 && currentToggleInSettings == kVoiceMode ? 3.0 : 1.0);
  _answerInProgress = false;
  if (currentToggleInSettings == kTouchMode)
    if (engine::Button* button = _answerButton.get()) button->gameObject()->SetActive(true);
}

}  // namespace app
