#pragma once
#include <vector>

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
// settings. Its tool buttons come from the tool table; a tool without a
// button in the scene is not offered.
class BallMenu : public engine::Component {
 public:
  engine::Ref<engine::Button> _settingsButton;

  void SetToolButton(GameDialog kind, engine::Ref<engine::Button> button);
  engine::Button* ToolButton(GameDialog kind) const;

  void SwitchDialog(GameDialog type);
  GameDialog currentTool() const { return _curDialogType; }
  Dialog* currentDialog() const;

 protected:
  void Start() override;

 private:
  struct ToolButtonEntry {
    GameDialog kind;
    engine::Ref<engine::Button> button;
  };

  void ToggleLook(engine::Button* button);
  void OnSettings();

  std::vector<ToolButtonEntry> _toolButtons;
  engine::Ref<BallDialogsContainer> _dialogsContainer;
  GameDialog _curDialogType = GameDialog::Ball;
  engine::Ref<Dialog> _curDialog;
  engine::Ref<engine::Button> _curButton;
};

}  // namespace app
