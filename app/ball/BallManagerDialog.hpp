#pragma once
#include <cstdint>
#include <string>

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
class Button;
class GameObject;
class Image;
class Localize;
class Transform;
}  // namespace engine

namespace app {

class MicrophoneLevel;
class ShakeDetector;
class TouchTrigger;

// The answer ball: answers a question when the trigger of the chosen mode
// (a tap, a shake, the voice) is given, shaking for as long as it goes on.
// The triggers are components beside it (TouchTrigger, ShakeDetector,
// MicrophoneLevel); this class decides what they mean and runs the answer.
class BallManagerDialog : public Dialog {
 public:
  static constexpr const char* LAST_TOGGLE_KEY = "LAST_TOGGLE_KEY";
  static constexpr const char* PERMISSION_KEY = "PERMISSION_KEY";
  static constexpr const char* MICRO_SENS_KEY = "MicroSesitivity";
  static constexpr const char* USE_VOICE_KEY = "key_use_voice_change";
  static constexpr int kTouchMode = 0;
  static constexpr int kShakeMode = 1;
  static constexpr int kVoiceMode = 2;

  // Where an answer sequence stands; every step moves it on, none goes back
  // but the last, to Idle.
  enum class Phase {
    Asleep,     // not initialised: nothing reacts
    Idle,       // ready for a question
    Starting,   // the voice was heard: the sequence starts in a later frame
    Snapping,   // the ball goes back to its place
    Shaking,    // a shake cycle runs
    Answering,  // the answer shows; ready again once the wait is over
  };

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

  // "en" → "en-EN": the tag text to speech is set up with.
  static std::string SpeechLanguageTag(const std::string& languageCode);

  // Read-outs for tests.
  Phase phase() const { return _phase; }
  std::int32_t currentToggle() const { return currentToggleInSettings; }
  bool initialized() const { return _phase != Phase::Asleep; }
  bool answerInProgress() const { return _phase > Phase::Idle; }
  bool canStopAnswer() const { return _canStopAnswer; }
  bool micInitialized() const;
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
  bool ActiveInScene() const;
  // Whether the trigger of the mode still goes on, read every frame.
  void CheckTriggerGoesOn();
  void CheckTriggerStarts();
  void StartAnswerSequence();
  void OnSnapped();
  void Shake();
  void EndShake();
  void ShowAnswerText(const std::string& text);
  void PublishAnswer(const std::string& answer) const;
  void HideAnswerAtOnce();
  void CarryCycleToNewBall();
  void ShowModePrompt();
  engine::Routine CanStopTimer();
  engine::Routine VibrationPattern();
  engine::Routine AnswerReveal();
  engine::Routine DelayedSequenceStart();

  engine::Ref<engine::Localize> _answerText;
  engine::Ref<engine::Button> _answerButton;
  engine::Ref<engine::GameObject> _parentAnswerPanel;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Image> _textPanel;
  engine::Ref<engine::Transform> _ballTransform;
  engine::Ref<TouchTrigger> _touch;
  engine::Ref<ShakeDetector> _shake;
  engine::Ref<MicrophoneLevel> _microphone;

  std::int32_t currentToggleInSettings = 0;
  Phase _phase = Phase::Asleep;
  // The trigger has ceased: the running shake may end with the answer. The
  // checks of the mode and a tap write it; each cycle's own timer sets it one
  // second in, so only a trigger in a cycle's last half second adds a cycle.
  bool _canStopAnswer = false;
  engine::RoutineHandle _canStopTimer;
  float _microSens = 0;
  engine::Vector3 _startPos;
  int _r = 0;
  // The running step of the sequence (the snap, then each shake) and the
  // ball it moves: a theme change mid-shake must not lose the answer.
  engine::Tween _cycleStep;
  engine::Ref<engine::Transform> _cycleBall;
};

}  // namespace app
