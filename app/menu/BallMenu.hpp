#pragma once
#include "app/menu/GameDialog.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
}

namespace app {

class BallDialogsContainer;
class Dialog;

// The bottom menu: switches the tools, one shown at a time, and opens the
// settings. A tool without a button in the scene is not offered.
class BallMenu : public engine::Component {
 public:
  engine::Ref<engine::Button> _settingsButton;
  engine::Ref<engine::Button> _ballButton;
  engine::Ref<engine::Button> _coinButton;
  engine::Ref<engine::Button> _fingersButton;
  engine::Ref<engine::Button> _rouletteButton;
  engine::Ref<engine::Button> _randomButton;

  void SwitchDialog(GameDialog type);
  GameDialog currentTool() const { return _curDialogType; }
  Dialog* currentDialog() const;

 protected:
  void Start() override;

 private:
  engine::Button* ButtonOf(GameDialog type) const;
  void ToggleLook(engine::Button* button);

  engine::Ref<BallDialogsContainer> _dialogsContainer;
  GameDialog _curDialogType = GameDialog::Ball;
  engine::Ref<Dialog> _curDialog;
  engine::Ref<engine::Button> _curButton;
};

}  // namespace app
