#pragma once
#include <string>

#include "app/dialogs/DialogsContainer.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

class Dialog;

// The app's dialogs container: one show operation per tool and per settings
// dialog, each making a fresh dialog from its template. A template name that
// is not registered (a tool not built yet) shows nothing.
class BallDialogsContainer : public DialogsContainer {
 public:
  engine::Ref<engine::RectTransform> _mainDialogsParent;
  std::string _ballDialog = "BallManagerDialog";
  std::string _coinDialog = "CoinManagerDialog";
  std::string _fingerDialog = "FingersManagerDialog";
  std::string _rouletteDialog = "RouletteDialog";
  std::string _randomDialog = "RandomNumberManager";
  std::string _settingsDialog = "SettingsManagerDialog";
  std::string _ballSettings = "BallSettingsDialog";
  std::string _rouletteSettings = "RouletteSettings";
  std::string _coinSettings = "CoinSettingsDialog";

  Dialog* ShowBallDialog() { return AsDialog(NewShowDialog(_ballDialog, _mainDialogsParent.get())); }
  Dialog* ShowCoinDialog() { return AsDialog(NewShowDialog(_coinDialog, _mainDialogsParent.get())); }
  Dialog* ShowFingerDialog() { return AsDialog(NewShowDialog(_fingerDialog, _mainDialogsParent.get())); }
  Dialog* ShowRouletteDialog() { return AsDialog(NewShowDialog(_rouletteDialog, _mainDialogsParent.get())); }
  Dialog* ShowRandomDialog() { return AsDialog(NewShowDialog(_randomDialog, _mainDialogsParent.get())); }
  Dialog* ShowSettingsDialog() { return AsDialog(NewShowDialog(_settingsDialog, nullptr)); }
  Dialog* ShowBallSettings() { return AsDialog(NewShowDialog(_ballSettings, nullptr)); }
  Dialog* ShowRouletteSettings() { return AsDialog(NewShowDialog(_rouletteSettings, nullptr)); }
  Dialog* ShowCoinSettings() { return AsDialog(NewShowDialog(_coinSettings, nullptr)); }

  bool HasTemplate(const std::string& templateName) const;

  // Makes the template's copy under `newParent` (or the tool parent) and hands
  // it to the stack, sized to the transform it ends up under.
  engine::GameObject* NewShowDialog(const std::string& templateName, engine::RectTransform* newParent);

 private:
  static Dialog* AsDialog(engine::GameObject* object);
};

}  // namespace app
