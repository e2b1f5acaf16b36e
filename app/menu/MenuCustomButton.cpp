/*
 * Swaps a button's sprite between two looks, flipping on the button's own clicks and on calls to
 * Toggle.
 */
#include "app/menu/MenuCustomButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace app {

void MenuCustomButton::Start() {
  // Draws the current state, which keeps a Toggle made before Start.
  UpdateView();
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Connect(this, &MenuCustomButton::Toggle);
}

void MenuCustomButton::Toggle() {
  _checked = !_checked;
  UpdateView();
}

void MenuCustomButton::UpdateView() {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetSprite(_checked ? _commonCheckedSprite : _commonSprite);
}

}  // namespace app
