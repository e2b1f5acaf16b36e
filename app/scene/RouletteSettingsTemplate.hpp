#pragma once

namespace engine {
class Scene;
}

namespace app {

// The templates of the roulette settings: the dialog with its editor panel
// and its list of wheels, the editor's row and the list's wheel view.
class RouletteSettingsTemplate {
 public:
  static constexpr const char* kDialog = "RouletteSettings";
  static constexpr const char* kEditorRow = "RouletteSettingsRow";
  static constexpr const char* kWheelView = "RouletteTemplate";
  static constexpr const char* kActiveSprite = "ui/answer_on.svg";
  static constexpr const char* kUnActiveSprite = "ui/answer_off.svg";
  // The most characters of a wheel's name and of a row's text.
  static constexpr int kNameLimit = 40;
  static constexpr int kRowTextLimit = 100;

  static void Register(engine::Scene& scene);

  // The two row templates (RouletteSettingsRows.cpp).
  static void RegisterRows(engine::Scene& scene);
};

}  // namespace app
