#include "app/menu/BallMenu.hpp"

#include "app/dialogs/Dialog.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/menu/MenuCustomButton.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"

namespace app {

Dialog* BallMenu::currentDialog() const { return _curDialog.get(); }

engine::Button* BallMenu::ButtonOf(GameDialog type) const {
  switch (type) {
    case GameDialog::Ball: return _ballButton.get();
    case GameDialog::Coin: return _coinButton.get();
    case GameDialog::Fingers: return _fingersButton.get();
    case GameDialog::Roulette: return _rouletteButton.get();
    case GameDialog::Random: return _randomButton.get();
  }
  return nullptr;
}

void BallMenu::ToggleLook(engine::Button* button) {
  if (!button) return;
  if (auto* look = button->gameObject()->GetComponent<MenuCustomButton>()) look->Toggle();
}

void BallMenu::Start() {
  _dialogsContainer = engine::Ref<BallDialogsContainer>(scene().FindObjectOfType<BallDialogsContainer>());
  engine::Ref<BallMenu> self(this);
  if (auto* settings = _settingsButton.get()) {
    settings->onClick.AddListener([self] {
      if (BallMenu* menu = self.get())
        if (auto* container = menu->_dialogsContainer.get()) container->ShowSettingsDialog();
    });
  }
  for (GameDialog type : {GameDialog::Ball, GameDialog::Coin, GameDialog::Fingers, GameDialog::Roulette, GameDialog::Random}) {
    if (engine::Button* button = ButtonOf(type)) {
      button->onClick.AddListener([self, type] {
        if (BallMenu* menu = self.get()) menu->SwitchDialog(type);
      });
    }
  }
  _curButton = _ballButton;
  _curDialogType = GameDialog::Ball;
  ToggleLook(_ballButton.get());
  SwitchDialog(GameDialog::Ball);
}

void BallMenu::SwitchDialog(GameDialog type) {
  if (Dialog* current = _curDialog.get()) {
    current->Hide();
    ToggleLook(_curButton.get());
  }
  _curDialogType = type;
  if (engine::Button* previous = _curButton.get()) previous->SetInteractable(true);
  _curButton = engine::Ref<engine::Button>(ButtonOf(type));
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
  Dialog* shown = nullptr;
  switch (type) {
    case GameDialog::Ball: shown = container->ShowBallDialog(); break;
    case GameDialog::Fingers: shown = container->ShowFingerDialog(); break;
    case GameDialog::Coin: shown = container->ShowCoinDialog(); break;
    case GameDialog::Random: shown = container->ShowRandomDialog(); break;
    case GameDialog::Roulette: shown = container->ShowRouletteDialog(); break;
  }
  _curDialog = engine::Ref<Dialog>(shown);
}

}  // namespace app
