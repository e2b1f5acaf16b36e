#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ball/BallAnswerSetup.hpp"
#include "app/dialogs/Dialog.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/RoutineHandle.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Image;
class Localize;
class Transform;
}  // namespace engine

namespace app {

// The answer ball: answers a question when the trigger of the chosen mode
// (a tap, a shake, the voice) is given, shaking for as long as it goes on.
class BallManagerDialog : public Dialog {
 public:
  static constexpr const char* LAST_TOGGLE_KEY = "LAST_TOGGLE_KEY";
  static constexpr const char* PERMISSION_KEY = "PERMISSION_KEY";
  static constexpr const char* MICRO_SENS_KEY = "MicroSesitivity";
  static constexpr const char* USE_VOICE_KEY = "key_use_voice_change";
  static constexpr int kTouchMode = 0;
  static constexpr int kShakeMode = 1;
  static constexpr int kVoiceMode = 2;
  static constexpr int kVolumeSamples = 256;
  static constexpr int kMicSeconds = 1;
  static constexpr int kMicFrequency = 44100;

  engine::Ref<engine::Button> _settingsButton;
  float shakeDetectionTreshol = 0;
  float minShakeInterval = 0;
  // The built-in answers; the live set is the engine's LiveAnswerSet.
  BallAnswerSetup ballAnswerSetupDEFAULT;
  engine::AudioMixerGroup _mixerGroupMaster;
  engine::AudioMixerGroup _mixerGroupMicrophone;
  engine::Vector2 _microPhoneSensitivityMinMax{1.5f, 2.8f};

  void SetBall(engine::Ref<engine::Localize> ansText, engine::Ref<engine::Button> ansButton,
               engine::Ref<engine::GameObject> parentAnswer, engine::Ref<engine::Animator> animator,
               engine::Ref<engine::Image> textPanel, engine::Ref<engine::Transform> ball);
  void GetLastToggle();
  void ResetAnswers();
  void InitMic();
  void SetSensitivity();

  // The mean absolute value of the latest kVolumeSamples of `samples` (fewer count as silence).
  static float AverageVolume(const std::vector<float>& samples);
  // "en" → "en-EN": the tag text to speech is set up with.
  static std::string SpeechLanguageTag(const std::string& languageCode);

  // Read-outs for tests.
  std::int32_t currentToggle() const { return currentToggleInSettings; }
  bool initialized() const { return _initialized; }
  bool answerInProgress() const { return _answerInProgress; }
  bool canStopAnswer() const { return _canStopAnswer; }
  bool micInitialized() const { return _initializationMic; }
  float microSens() const { return _microSens; }
  int lastDraw() const { return _r; }
  const engine::Vector3& startPos() const { return _startPos; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void OnAnswerClick();
  void ShowSettings();
  void SetupTextToSpeech();
  // The average volume of what the microphone source plays, × sensitivity.
  float GetLoudness() const;
  bool ActiveInScene() const;
  void RestartCanStopTimer();
  void StartVoiceCheck();
  void StartShakeCheck();
  void StartAnswerSequence();
  void Shake();
  void EndShake();
  void ShowAnswerText(const std::string& text);
  void HideAnswerAtOnce();
  void CarryCycleToNewBall();
  void ShowModePrompt();
  engine::Routine CanStopTimer();
  engine::Routine VibrationPattern();
  engine::Routine AnswerReveal();
  void PlayMicOnceSamplesArrive();
  void ReportMicMissing(const std::string& why);
  engine::Routine DelayedSequenceStart();

  engine::Ref<engine::Localize> _answerText;
  engine::Ref<engine::Button> _answerButton;
  engine::Ref<engine::GameObject> _parentAnswerPanel;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Image> _textPanel;
  engine::Ref<engine::Transform> _ballTransform;
  engine::Ref<engine::AudioSource> _audio;

  std::int32_t currentToggleInSettings = 0;
  bool _initialized = false;
  bool _answerInProgress = false;
  bool _canStopAnswer = false;
  engine::RoutineHandle _resetterCoroutine;
  bool _initializationMic = false;
  float sensitivity = 100;
  float _microSens = 0;
  float sqrShakeDetectionTreshol = 0;
  float timeSinceLastShake = 0;
  engine::Vector3 _startPos;
  int _r = 0;
  std::string _micDevice;
  bool _micWaitingForSamples = false;
  double _micStartedAt = 0;
  bool _micSilenceLogged = false;
  bool _micMissingLogged = false;
  mutable std::vector<float> _samples = std::vector<float>(kVolumeSamples);
  // The running step of the answer sequence (the snap, then each shake) and
  // the ball it moves: a theme change mid-shake must not lose the answer.
  engine::Tween _cycleStep;
  engine::Ref<engine::Transform> _cycleBall;
  engine::Ref<engine::Button> _boundButton;
  std::uint64_t _boundListener = 0;
};

}  // namespace app
