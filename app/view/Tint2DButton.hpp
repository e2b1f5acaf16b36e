/*
 * Keeps two colours and a pressed flag, from which the sprite's tint is derived, while clicks are
 * passed on separately through OnClick.
 */
#pragma once
#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {
class SpriteRenderer;
}

namespace app {

// A 2D sprite (with a collider) that darkens to a pressed colour while held.
class Tint2DButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
 public:
  engine::UiEvent<> OnClick;

  const engine::Color& NormalColor() const { return _normalColor; }
  // While the button is held the new colour is only stored; it appears on release.
  void SetNormalColor(const engine::Color& c);
  const engine::Color& PressedColor() const { return _pressedColor; }
  void SetPressedColor(const engine::Color& c);

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  void Show();

  // White stands only until Awake finds a sprite and takes its colour.
  engine::Color _normalColor = engine::Color::White();
  engine::Color _pressedColor = engine::Color::Bytes(180, 180, 180);
  bool _pressed = false;
  // Found in Awake; while it reads as null the tint is skipped but clicks still reach the
  // listeners.
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace app
