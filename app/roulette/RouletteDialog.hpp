#pragma once
#include <string>
#include <vector>

#include "app/dialogs/Dialog.hpp"
#include "app/roulette/RouletteVariants.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/RoutineHandle.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class AudioSource;
class Button;
class Text;
class Transform;
}  // namespace engine

namespace app {

class RouletteElement;

// The roulette tool: the current wheel as equal sectors of its switched-on
// rows under its name. A press spins it clockwise for `_turnTime` seconds;
// the sector that stops under the pointer (below the centre) wins. The
// sectors and the dialog talk only over the bus.
class RouletteDialog : public Dialog {
 public:
  static constexpr const char* kSpinSound = "15850";
  static constexpr const char* kStopSound = "record_2";
  static constexpr float kSoundVolume = 0.25f;
  static constexpr float kSpinSoundStart = 8;  // seconds into the clip
  static constexpr float kCalmTurnTime = 1;     // a spin with motion reduced

  // Scene data.
  std::string _elementPrefab = "RouletteElement";
  engine::Ref<engine::Transform> _wheel;
  engine::Ref<engine::Button> _startButton;
  engine::Ref<engine::Button> _settingsButton;
  engine::Ref<engine::Text> _titleText;
  // The start button's art, ready and during a spin.
  std::string _startSprite = "roulette/button.svg";
  std::string _startOffSprite = "roulette/button_off.svg";
  RouletteVariants _defaultSetup;
  engine::AnimationCurve _wheelEase;
  float _turnTime = 5;
  int _turns = 6;

  void ShowSettings();
  void CheckStartWheel();
  void StartWheel();
  int CalculateWinnerId(float endAngle) const;
  void CompleteTurn(int endId);
  void SetInteractable();
  void CreateRoulette();

  // Read-outs for tests.
  int curAmount() const { return _curAmount; }
  bool firstTurn() const { return _firstTurn; }
  bool spinning() const { return _spinning; }
  float lastEndAngle() const { return _endAngle; }
  int lastEndPlace() const { return _endPlace; }
  std::vector<RouletteElement*> elements() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  RouletteVariants& Setup() const;
  void ShowTitle(bool hasWheel);
  // Ends a spin without its result: the wheel stops where it is, its sound
  // goes quiet, and no winner is announced.
  void AbandonSpin();
  void EndSpin();
  void SetStartInteractable(bool interactable);
  void PublishWinner(int endId) const;

  std::vector<engine::Ref<RouletteElement>> _elements;
  std::vector<int> _sectorRows;  // the wheel's row each sector shows
  bool _winnerLeaves = false;    // the winner sits out once it has slid out
  int _curAmount = 0;
  bool _firstTurn = true;
  bool _spinning = false;
  float _endAngle = 0;
  int _endPlace = -1;
  engine::Ref<engine::AudioSource> _spinSound;
  engine::Tween _spinSoundFade;
  engine::RoutineHandle _spinSoundStop;
};

}  // namespace app
