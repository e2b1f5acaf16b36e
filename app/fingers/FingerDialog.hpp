#pragma once
#include <string>
#include <vector>

#include "app/dialogs/Dialog.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/RoutineHandle.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace app {

class FingerPlace;
class ThemesSetup;

// The finger chooser: a ring under every finger on the touch area; the start
// button runs a highlight from ring to ring, slowing along a curve, that
// stops on the chosen finger. Nothing is drawn at random: the choice follows
// from the rings, the curve and where the previous selection stopped.
class FingerDialog : public Dialog {
 public:
  static constexpr const char* kTickSound = "picc_up_666";
  static constexpr float kTickVolume = 0.3f;
  static constexpr float kTickStart = 0.1f;  // seconds into the clip
  static constexpr int kStepVibration = 30;  // ms
  static constexpr int kChosenVibration = 200;

  std::string _touchPrefab;  // the template of a ring
  int _minAmount = 2;
  float _chooseTime = 5;
  // The wait between steps as a fraction of _chooseTime, by the fraction of
  // the selection already spent.
  engine::AnimationCurve _switchSpeed;
  engine::Color _commonColor, _darkCommonColor;
  engine::Color _highlightedColor, _darkHighlightedColor;
  engine::Color _chosenColor, _darkChosenColor;
  engine::Ref<engine::Button> _startButton;
  engine::Ref<engine::ParticleSystem> _buttonGlow;
  engine::Ref<engine::GameObject> _titleText;
  const ThemesSetup* _setup = nullptr;

  void AddFinger();
  void RemoveFinger();
  void StopChoose();

  // Read-outs for tests.
  int touchCount() const { return _touchCount; }
  int curTouchIndex() const { return _curTouchIndex; }
  void SetCurTouchIndex(int index) { _curTouchIndex = index; }
  bool started() const { return _started; }
  const engine::Color& common() const { return _common; }
  const engine::Color& highlighted() const { return _highlighted; }
  const engine::Color& chosen() const { return _chosen; }
  std::vector<FingerPlace*> rings() const;
  // The wait after a step taken when `spent` seconds of the selection have gone.
  float StepWait(float spent) const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartChoose();
  void OnStartClick();
  void ColorRing(int index, const engine::Color& color);
  void ColorAll(const engine::Color& color);
  int RingCount() const { return static_cast<int>(_curTouches.size()); }
  void PlayTick();
  void PublishChosen() const;
  void SetStartInteractable(bool interactable);
  void StopGlow();

  int _touchCount = 0;
  int _curTouchIndex = 0;
  bool _started = false;
  engine::RoutineHandle _chooseCoroutine;
  engine::Color _common, _highlighted, _chosen;
  engine::Ref<engine::Canvas> _canvas;
  engine::Canvas::RenderMode _oldMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
  std::vector<engine::Ref<FingerPlace>> _curTouches;
  engine::Ref<engine::Button> _boundButton;
  std::uint64_t _startListener = 0;
  mutable bool _badCurveLogged = false;
};

}  // namespace app
