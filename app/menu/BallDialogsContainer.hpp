#pragma once
#include <cstdint>
#include <string>

#include "app/dialogs/DialogsContainer.hpp"
#include "app/menu/GameDialog.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

class Dialog;

// The app's dialogs container: makes each tool and each settings dialog afresh
// from the template the tool table names for it. A tool the table does not
// hold (not built yet) shows nothing.
class BallDialogsContainer : public DialogsContainer {
 public:
  engine::Ref<engine::RectTransform> _mainDialogsParent;
  std::string _settingsDialog = "SettingsManagerDialog";

  // The tool's dialog under the tools area, filling it.
  Dialog* ShowTool(GameDialog kind);
  // The tool's own settings over everything else, while the tool stays shown.
  Dialog* ShowToolSettings(GameDialog kind);

  Dialog* ShowBallDialog() { return ShowTool(GameDialog::Ball); }
  Dialog* ShowCoinDialog() { return ShowTool(GameDialog::Coin); }
  Dialog* ShowFingerDialog() { return ShowTool(GameDialog::Fingers); }
  Dialog* ShowRouletteDialog() { return ShowTool(GameDialog::Roulette); }
  Dialog* ShowRandomDialog() { return ShowTool(GameDialog::Random); }
  Dialog* ShowSettingsDialog() { return AsDialog(NewShowDialog(_settingsDialog, nullptr)); }
  Dialog* ShowBallSettings() { return ShowToolSettings(GameDialog::Ball); }
  Dialog* ShowRouletteSettings() { return ShowToolSettings(GameDialog::Roulette); }
  Dialog* ShowCoinSettings() { return ShowToolSettings(GameDialog::Coin); }

  bool HasTemplate(const std::string& templateName) const;
  // Some dialog lies over the shown tool; the tool hears TOOL_COVERED and
  // TOOL_UNCOVERED on the bus as this changes, and TOOL_COVERED again when
  // motion made meanwhile asks (TOOL_COVER_ASKED).
  bool toolCovered() const { return _toolCovered; }

  // Makes the template's copy under `newParent` (or the tool parent) and hands
  // it to the stack, sized to fill the transform it ends up under.
  engine::GameObject* NewShowDialog(const std::string& templateName, engine::RectTransform* newParent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static Dialog* AsDialog(engine::GameObject* object);
  // Tools are the dialogs shown under the tools area; any other shown dialog covers them.
  std::int32_t ShownTools() const;
  void UpdateCovered(std::int32_t shownDialogs);
  void AnswerCoverAsked();

  bool _toolCovered = false;
};

}  // namespace app
