#pragma once
#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor = Color::Bytes(200, 200, 200);
  Color disabledColor = Color::Bytes(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds
};

// Base of the widgets a finger presses. It tints its target graphic by state
// (normal, pressed while the press is held over it, disabled) with a short fade.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

  State state() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Shows the state at once (no fade).
  void ApplyTint(bool instant);

 private:
  Color TargetTint() const;

  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> targetGraphic_;
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeTime_ = 0;
};

}  // namespace engine
