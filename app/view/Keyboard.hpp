#pragma once
#include <array>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
}

namespace app {

class GameMovingObject;

// An on-screen digit keyboard that slides in from a parked position.
class Keyboard : public engine::Component {
 public:
  static constexpr float kSlideSpeed = 40;  // world units a second along x

  class ICallback {
   public:
    virtual ~ICallback() = default;
    virtual void OnNumberInput(int number) = 0;
    virtual void OnDeleteNumber() = 0;
    virtual void OnVisibilityChanged(bool visible) = 0;
  };

  std::array<engine::Ref<engine::Button>, 10> _numberButtons;
  engine::Ref<engine::Button> _delButton;
  engine::Ref<engine::Button> _hideButton;
  engine::Vector2 _hiddenPosition;
  ICallback* Callback = nullptr;  // the view that owns this keyboard and outlives it

  bool Visible() const { return _visible; }
  void Show();
  void Hide();
  void HideImmediately() { Hide(0); }
  void Hide(float duration);
  void InputNumber(int number);
  void DeleteNumber();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void MoveTo(engine::Vector2 to, float duration);

  engine::Vector3 _visiblePosition;
  engine::Ref<GameMovingObject> _movingObject;
  bool _visible = true;
};

}  // namespace app
