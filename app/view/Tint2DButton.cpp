/*
 * Pointer events and colour setters change the stored state, then call Show, which alone writes to
 * the sprite after picking the colour for that state.
 */
#include "app/view/Tint2DButton.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {

void Tint2DButton::Awake() {
  _spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  // The sprite's own colour becomes the normal one, replacing a value set earlier.
  if (engine::SpriteRenderer* sprite = _spriteRenderer.get()) _normalColor = sprite->color();
}

void Tint2DButton::Show() {
  if (engine::SpriteRenderer* sprite = _spriteRenderer.get()) sprite->SetColor(_pressed ? _pressedColor : _normalColor);
}

void Tint2DButton::SetNormalColor(const engine::Color& c) {
  _normalColor = c;
  Show();
}

// Visible at once if held, otherwise at the next press.
void Tint2DButton::SetPressedColor(const engine::Color& c) {
  _pressedColor = c;
  Show();
}

void Tint2DButton::OnPointerDown(engine::PointerEventData&) {
  _pressed = true;
  Show();
}

void Tint2DButton::OnPointerUp(engine::PointerEventData&) {
  _pressed = false;
  Show();
}

void Tint2DButton::OnPointerClick(engine::PointerEventData&) { OnClick.Invoke(); }

}  // namespace app
