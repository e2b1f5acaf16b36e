#pragma once
#include "app/dialogs/Dialog.hpp"

namespace engine {
class Image;
}  // namespace engine

namespace app {

class ThemesSetup;

// The coin settings: the current coin's picture, a reset to the default
// coin theme and a second close button (the coin picker sits beside them).
class CoinSettingsDialog : public Dialog {
 public:
  engine::Ref<engine::Button> _resetButton;
  engine::Ref<engine::Button> _closeButton_2;
  engine::Ref<engine::Image> _curCoin;
  const ThemesSetup* _setup = nullptr;

  void UpdateView();
  void ResetTheme();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool subscribed_ = false;
};

}  // namespace app
