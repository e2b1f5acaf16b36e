#pragma once
#include <memory>
#include <string>

#include "app/dialogs/Dialog.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/Routine.hpp"
#include "engine/tween/AnimationCurve.hpp"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class Coin;
class ThemesSetup;

// The coin tool: a press of the play button throws the coin, which rises
// spinning, turns over several times, falls back and lands on either face.
class CoinManagerDialog : public Dialog {
 public:
  static constexpr const char* kCoinTag = "Coin";
  static constexpr const char* kShadowTag = "Shadow";
  // The coin's orientation on the table between throws.
  static constexpr float kRestAngle = 70;
  static constexpr float kLandingHeight = -2;

  // What one throw drew, in the order drawn.
  struct Draw {
    int turns = 0;
    int side = 0;
    float peak = 0;
    float xCoin = 0;
    float duration = 0;
  };

  engine::Ref<engine::Button> _play;
  engine::Ref<engine::Button> _settingsButton;
  std::string _coinGame;  // template: one object tagged "Coin", one tagged "Shadow"
  engine::AnimationCurve _moveEaseUp;
  engine::AnimationCurve _moveEaseDown;
  engine::AnimationCurve _rotateEase;
  engine::Vector3 _shadowTargetPos;
  const ThemesSetup* _themes = nullptr;  // names the faces of the current coin theme

  void PlayCoin();
  void ShowSettings();
  void ResetCoin();
  void FlipCoin();
  engine::Routine CoinSound(float duration, int turns);

  // The Euler angles the spin of a throw ends at.
  static engine::Vector3 SpinEnd(int turns, int side);

  // Read-outs for tests.
  engine::Ref<engine::GameObject> game() const { return _game; }
  engine::Ref<engine::Transform> coinTransform() const { return _coinObjectTransform; }
  engine::Ref<engine::Transform> shadowTransform() const { return _coinShadowTransform; }
  const engine::Vector3& shadowStartPos() const { return _shadowStartPos; }
  bool throwing() const { return _throwing; }
  const Draw& lastDraw() const { return _lastDraw; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // What the steps of one throw share: set when it starts, read when it turns and lands.
  struct Throw {
    float _duration = 0;
    float _xCoin = 0;
  };

  void MakeGame();
  engine::GameObject* FindInGame(const std::string& tag) const;
  Coin* CoinOf() const;
  void Top(const std::shared_ptr<Throw>& state);
  void Land();
  void PublishFace(int side) const;
  void SetPlayInteractable(bool interactable);
  void KillThrowTweens();

  engine::Ref<engine::GameObject> _game;
  engine::Ref<engine::GameObject> _coinObject;
  engine::Ref<engine::GameObject> _coinShadow;
  engine::Ref<engine::Transform> _coinObjectTransform;
  engine::Ref<engine::Transform> _coinShadowTransform;
  engine::Vector3 _shadowStartPos;
  bool _started = false;
  bool _throwing = false;
  Draw _lastDraw;
};

}  // namespace app
