/*
 * Registers a builder that assembles the coin settings dialog under a given parent and hands it
 * back inactive. The dialog component goes on the root first, so its references can be filled in
 * as the widgets they point to are made.
 */
#include "app/scene/CoinSettingsTemplate.hpp"

#include "app/localisation/Term.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/SettingsCard.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/ThemePickerTemplates.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/themes/CoinSettingsDialog.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

// Shorter than the other settings cards: it holds no list.
constexpr engine::Vector2 kPanelSize{980, 1300};
// Shared by the title and the close button, so both move together; half the panel's height is 650,
// which leaves 80 units above this line.
constexpr float kTitleY = 570;

engine::GameObject* BuildDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  SettingsCard card(ui, w);
  engine::GameObject* root = ui.Stretch(parent, CoinSettingsTemplate::kDialog);
  auto* dialog = root->AddComponent<CoinSettingsDialog>();
  dialog->_setup = &ThemeCatalogue();
  dialog->_hideDialogButtonArea = engine::Ref(card.Backdrop(root));

  engine::GameObject* panel = card.Panel(root, kPanelSize);
  card.Title(panel, Term("coin_settings_title"), kTitleY);

  w.Caption(panel, "CurrentCaption", {0, 440}, {880, 60}, Term("coin_settings_current"));
  // Spans 110 to 390 vertically, 20 units below the caption, whose lower edge is at 410.
  engine::GameObject* current = ui.Rect(panel, "_curCoin", {0.5f, 0.5f}, {0, 250}, {280, 280});
  engine::Image* coin = ui.Image(current, engine::Color::White());
  coin->raycastTarget = false;
  dialog->_curCoin = engine::Ref(coin);

  card.LookPicker(panel, "_coinsContent", {0, -165}, BallType::Coin, ThemePickerTemplates::kCoinCard);

  // Two buttons 444 wide centred at -228 and 228 leave a gap of 12 between them; a change to
  // either width needs new centres.
  dialog->_resetButton =
      engine::Ref(w.TextButton(panel, "_resetButton", {-228, -520}, {444, 110}, Term("coin_settings_reset")));
  dialog->_closeButton_2 =
      engine::Ref(w.TextButton(panel, "_closeButton_2", {228, -520}, {444, 110}, Term("coin_settings_done")));
  dialog->_closeButton = engine::Ref(card.CloseButton(panel, kTitleY));
  root->SetActive(false);
  return root;
}

}  // namespace

void CoinSettingsTemplate::Register(engine::Scene& scene) { scene.templates().Register(kDialog, BuildDialog); }

}  // namespace app
