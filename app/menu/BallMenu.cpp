/*
 * Switches between tools on button clicks by hiding the current dialog, moving the selected state
 * to another button and asking the dialogs container for a fresh dialog. Start looks up the
 * container, connects the buttons and opens the ball tool. The checked look is shared work with
 * MenuCustomButton: a click toggles the pressed button there, while SwitchDialog toggles the one
 * being left.
 */
#include "app/menu/BallMenu.hpp"

#include <algorithm>

#include "app/dialogs/Dialog.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/menu/MenuCustomButton.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"

namespace app {

Dialog* BallMenu::currentDialog() const { return _curDialog.get(); }

// Call this before Start, which connects the clicks of the entries present at that time. A second
// call for the same kind replaces the button.
void BallMenu::SetToolButton(GameDialog kind, engine::Ref<engine::Button> button) {
  auto same = std::find_if(_toolButtons.begin(), _toolButtons.end(),
                           [kind](const ToolButtonEntry& entry) { return entry.kind == kind; });
  if (same != _toolButtons.end())
    same->button = std::move(button);
  else
    _toolButtons.push_back({kind, std::move(button)});
}

engine::Button* BallMenu::ToolButton(GameDialog kind) const {
  for (const ToolButtonEntry& entry : _toolButtons)
    if (entry.kind == kind) return entry.button.get();
  return nullptr;
}

void BallMenu::ToggleLook(engine::Button* button) {
  if (!button) return;
  if (auto* look = button->gameObject()->GetComponent<MenuCustomButton>()) look->Toggle();
}

void BallMenu::OnSettings() {
  if (auto* container = _dialogsContainer.get()) container->ShowSettingsDialog();
}

void BallMenu::Start() {
  _dialogsContainer = engine::Ref<BallDialogsContainer>(scene().FindObjectOfType<BallDialogsContainer>());
  if (auto* settings = _settingsButton.get()) settings->onClick.Connect(this, &BallMenu::OnSettings);
  for (const ToolButtonEntry& entry : _toolButtons) {
    if (engine::Button* button = entry.button.get()) {
      // Copied, because the handler outlives the loop's entry reference.
      const GameDialog kind = entry.kind;
      button->onClick.Connect(this, [kind](BallMenu& menu) { menu.SwitchDialog(kind); });
    }
  }
  _curButton = engine::Ref<engine::Button>(ToolButton(GameDialog::Ball));
  _curDialogType = GameDialog::Ball;
  // No click opens the first tool, so its button is checked by hand here.
  ToggleLook(_curButton.get());
  SwitchDialog(GameDialog::Ball);
}

void BallMenu::SwitchDialog(GameDialog type) {
  if (Dialog* current = _curDialog.get()) {
    current->Hide();
    ToggleLook(_curButton.get());
  }
  _curDialogType = type;
  // Enabled before the new one is disabled, so choosing the same tool again still ends with its
  // button disabled.
  if (engine::Button* previous = _curButton.get()) previous->SetInteractable(true);
  _curButton = engine::Ref<engine::Button>(ToolButton(type));
  if (engine::Button* chosen = _curButton.get()) chosen->SetInteractable(false);

  if (!_curButton.get()) {
    _curDialog = {};  // a tool without a button is not offered yet
    return;
  }
  BallDialogsContainer* container = _dialogsContainer.get();
  if (!container) {
    engine::Log::Error("[BallMenu] the scene has no dialogs container");
    return;
  }
  _curDialog = engine::Ref<Dialog>(container->ShowTool(type));
}

}  // namespace app
