/*
 * Tracks whether a widget is pressed or disabled and tints its target graphic to match. Input and
 * enabling events change the flags and call ApplyTint, which either sets the colour at once or
 * records a fade for Update to carry out. A fade is running while fadeTime_ is below the fade
 * duration.
 */
#include "engine/ui/Selectable.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

void Selectable::SetInteractable(bool value) {
  // Setting the same value again must not restart a running fade.
  if (interactable_ == value) return;
  interactable_ = value;
  if (!value) pressed_ = false;
  ApplyTint(false);
}

Selectable::State Selectable::state() const {
  // Disabled wins over a press still held.
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

Color Selectable::TargetTint() const {
  Color c = colors.normalColor;
  switch (state()) {
    case State::Normal: c = colors.normalColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
  }
  const float m = colors.colorMultiplier;
  // Channels are capped at 1 after the multiplier, alpha included: 0.6 times 2 gives 1.
  return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void Selectable::ApplyTint(bool instant) {
  Graphic* g = targetGraphic_.get();
  if (!g || transition != Transition::ColorTint) return;
  const Color target = TargetTint();
  if (instant || colors.fadeDuration <= 0) {
    g->SetTint(target);
    fadeTo_ = target;
    // Marks the fade as finished, so Update leaves the tint alone.
    fadeTime_ = colors.fadeDuration;
    return;
  }
  // Starts from the tint now shown, so a release halfway through the press fade does not jump.
  fadeFrom_ = g->tint();
  fadeTo_ = target;
  fadeTime_ = 0;
}

void Selectable::Awake() {
  // A graphic assigned earlier is kept.
  if (!targetGraphic_.get()) targetGraphic_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint(true);
}

void Selectable::Update() {
  Graphic* g = targetGraphic_.get();
  if (!g || transition != Transition::ColorTint || fadeTime_ >= colors.fadeDuration) return;
  // Unscaled, as a paused game's menus still answer.
  fadeTime_ += engine().clock().unscaledDeltaTime();
  const float t = std::clamp(fadeTime_ / colors.fadeDuration, 0.0f, 1.0f);
  g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  // The press may already have been dropped by disabling, and then there is nothing to fade back.
  if (!pressed_) return;
  pressed_ = false;
  ApplyTint(false);
}

}  // namespace engine
