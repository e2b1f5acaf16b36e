/*
 * Clicks and callers share SetIsChecked, which stores the value and redraws before telling
 * listeners, so they find the new state already shown.
 */
#include "app/view/ToggleButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace app {

void ToggleButton::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    button->onClick.Connect(this, [](ToggleButton& toggle) { toggle.SetIsChecked(!toggle.IsChecked()); });
}

void ToggleButton::SetIsChecked(bool value) {
  _isChecked = value;
  UpdateState();
  OnCheckChanged.Invoke(value);
}

}  // namespace app
