#pragma once
#include "app/core/Bundle.hpp"
#include "app/dialogs/Dialog.hpp"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

namespace app {

// The roulette settings: the wheel editor and the list of wheels, one panel
// at a time, the editor first. Whichever way the dialog closes, the roulette
// wheel is told to show the current wheel anew.
class RouletteSettings : public Dialog {
 public:
  engine::Ref<engine::GameObject> _newRouletteMenu;
  engine::Ref<engine::GameObject> _templatesMenu;
  engine::Ref<engine::Button> _templatesButton;
  engine::Ref<engine::Button> _backButton;
  // Winners sit out the next spins while on; the button brings them back.
  engine::Ref<engine::Toggle> _removeWinnerToggle;
  engine::Ref<engine::Button> _bringBackButton;

  void ShowCreateNew();
  void ShowTemplates();
  void EditRoulette(library::Bundle& bundle);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A wheel was chosen or finished: the dialog closes.
  void Rebuilt();
  void SetRemoveWinner(bool on);
  // Closing rebuilds the wheel, now with every row.
  void BringAllBack();
};

}  // namespace app
