#pragma once
#include <string>

#include "app/menu/GameDialog.hpp"

namespace engine {
class Scene;
}

namespace app {

// Everything the main screen needs to offer one tool: its menu button, the
// template of its dialog and, when it has one, of its settings.
struct ToolRow {
  GameDialog kind = GameDialog::Ball;
  std::string buttonName;        // the menu button's object name, e.g. "_coinButton"
  std::string icon;              // the button's unchecked art
  std::string checkedIcon;       // its art while the tool is shown
  std::string dialogTemplate;    // made afresh at every visit of the tool
  std::string settingsTemplate;  // empty when the tool has no settings of its own
  void (*registerTemplates)(engine::Scene&) = nullptr;  // the tool's templates, registered once
};

}  // namespace app
