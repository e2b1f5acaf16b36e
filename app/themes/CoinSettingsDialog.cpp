/*
 * Shows the picture of the current coin theme and keeps it up to date by listening for
 * COIN_THEME_CHANGED while the dialog is enabled.
 */
#include "app/themes/CoinSettingsDialog.hpp"

#include "app/core/Messenger.hpp"
#include "app/core/Messages.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace app {

void CoinSettingsDialog::Start() {
  Dialog::Start();
  if (engine::Button* reset = _resetButton.get()) reset->onClick.Connect(this, &CoinSettingsDialog::ResetTheme);
  if (engine::Button* close = _closeButton_2.get()) close->onClick.Connect(this, &CoinSettingsDialog::Hide);
  // The message reports changes only, so the picture of the theme already set is put in here.
  UpdateView();
}

void CoinSettingsDialog::OnEnable() {
  // The flag pairs one AddListener with one RemoveListener, even if OnEnable runs twice in a row.
  if (subscribed_) return;
  library::Messenger::AddListener(Messages::COIN_THEME_CHANGED, this, &CoinSettingsDialog::UpdateView);
  subscribed_ = true;
}

void CoinSettingsDialog::OnDisable() {
  if (!subscribed_) return;
  library::Messenger::RemoveListener(Messages::COIN_THEME_CHANGED, this, &CoinSettingsDialog::UpdateView);
  subscribed_ = false;
}

void CoinSettingsDialog::UpdateView() {
  if (!_setup) {
    engine::Log::Warning("[CoinSettingsDialog] no theme catalogue");
    return;
  }
  if (engine::Image* coin = _curCoin.get()) coin->SetSprite(_setup->GetSmallImage(ThemeUtils::GetCurrentCoinTheme()));
}

// Does not redraw by itself; the picture follows when COIN_THEME_CHANGED arrives.
void CoinSettingsDialog::ResetTheme() { ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Brevanto); }

}  // namespace app
