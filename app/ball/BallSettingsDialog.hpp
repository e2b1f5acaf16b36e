#pragma once
#include <cstdint>

#include "app/dialogs/Dialog.hpp"

namespace engine {
class Button;
class GameObject;
class InputField;
class Slider;
class Toggle;
}  // namespace engine

namespace app {

class BallAnswerSetup;

// The ball settings: quick add of an answer, whether answers are spoken, the
// microphone sensitivity (its row only in voice mode), the trigger toggles,
// the theme picker and the way to the page of all answers.
class BallSettingsDialog : public Dialog {
 public:
  static constexpr const char* KEY_USE_VOICE = "key_use_voice_change";

  engine::Ref<engine::Button> _addAnswer;
  engine::Ref<engine::Button> _lookAllAnswers;
  engine::Ref<engine::InputField> _answerField;
  engine::Ref<engine::GameObject> _allAnswersMenu;
  engine::Ref<engine::GameObject> _ballsMenu;
  engine::Ref<engine::GameObject> _ballsContent;
  engine::Ref<engine::Slider> _sensitivitySlider;
  engine::Ref<engine::Toggle> _useVoiceSlider;
  engine::Ref<engine::GameObject> _sensObj;
  std::int32_t _maxElements = 20;

  // Voice mode reloads the scene first, so the new ball dialog opens the microphone.
  void Hide() override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The live set, read at each use: it outlives this dialog.
  BallAnswerSetup& SetupAnswers() const;
  float StoredSensitivity();
  void ShowAllAnswersMenu();
  void AddAnswer();
  void ChangeVoice(bool voiceVolume);
  void ChangeSensitivity(float value);
  void CheckSensitivity();
};

}  // namespace app
