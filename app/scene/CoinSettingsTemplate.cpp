#include "app/scene/CoinSettingsTemplate.hpp"

#include "app/localisation/Term.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/MainScreenLayout.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/ThemePickerTemplates.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/themes/BallsListSwitcher.hpp"
#include "app/themes/CoinSettingsDialog.hpp"
#include "app/view/DialogCardFitter.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

// Fits a tablet's 1050 x 1400 canvas as well as a phone's 1080 x 1920.
constexpr engine::Vector2 kPanelSize{980, 1300};
constexpr float kTitleY = 570;

template <typename T>
engine::Ref<T> RefOf(T* component) {
  return engine::Ref<T>(component);
}

// Cards slide in and out of the clipped window between the arrows.
void CoinPicker(UiBuilder& ui, W& w, engine::GameObject* panel) {
  engine::GameObject* picker = ui.Rect(panel, "_coinsContent", {0.5f, 0.5f}, {0, -165}, {920, 440});
  picker->AddComponent<engine::RectMask2D>();
  engine::GameObject* cards = ui.Rect(picker, "_parent", {0.5f, 0.5f}, {0, 0}, {640, 440});
  auto* switcher = picker->AddComponent<BallsListSwitcher>();
  switcher->_setup = &ThemeCatalogue();
  switcher->_type = BallType::Coin;
  switcher->_contentPrefab = ThemePickerTemplates::kCoinCard;
  switcher->_parent = engine::Ref<engine::Transform>(cards->transform());
  switcher->_leftButton = RefOf(w.TextButton(picker, "_leftButton", {-400, 0}, {110, 160}, "", "\u2039"));
  switcher->_rightButton = RefOf(w.TextButton(picker, "_rightButton", {400, 0}, {110, 160}, "", "\u203A"));
  for (const auto& arrow : {switcher->_leftButton, switcher->_rightButton})
    arrow->gameObject()->GetComponentInChildren<engine::Text>()->maxSize = 80;
}

engine::GameObject* BuildDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  engine::GameObject* root = ui.Stretch(parent, CoinSettingsTemplate::kDialog);
  auto* dialog = root->AddComponent<CoinSettingsDialog>();
  dialog->_setup = &ThemeCatalogue();

  engine::GameObject* area = ui.Stretch(root, "_hideDialogButtonArea");
  ui.Image(area, engine::Color(0, 0, 0, 0.6f));
  dialog->_hideDialogButtonArea = RefOf(ui.Button(area));

  engine::GameObject* panel = ui.Rect(root, "Panel", {0.5f, 0.5f}, {0, 0}, kPanelSize);
  panel->AddComponent<DialogCardFitter>()->bottomReserve = MainScreenLayout::kMenuHeight;
  w.Card(panel, W::kCard);
  engine::Text* title = ui.TermLabel(ui.Rect(panel, "Title", {0.5f, 0.5f}, {-40, kTitleY}, {700, 110}),
                                     Term("coin_settings_title"), 62, W::kLight);
  title->raycastTarget = false;

  w.Caption(panel, "CurrentCaption", {0, 440}, {880, 60}, Term("coin_settings_current"));
  engine::GameObject* current = ui.Rect(panel, "_curCoin", {0.5f, 0.5f}, {0, 250}, {280, 280});
  engine::Image* coin = ui.Image(current, engine::Color::White());
  coin->raycastTarget = false;
  dialog->_curCoin = RefOf(coin);

  CoinPicker(ui, w, panel);

  dialog->_resetButton =
      RefOf(w.TextButton(panel, "_resetButton", {-228, -520}, {444, 110}, Term("coin_settings_reset")));
  dialog->_closeButton_2 =
      RefOf(w.TextButton(panel, "_closeButton_2", {228, -520}, {444, 110}, Term("coin_settings_done")));
  engine::Button* close = w.TextButton(panel, "_closeButton", {410, kTitleY}, {110, 110}, "", "\u00D7");
  close->gameObject()->GetComponentInChildren<engine::Text>()->maxSize = 64;
  dialog->_closeButton = RefOf(close);
  root->SetActive(false);
  return root;
}

}  // namespace

void CoinSettingsTemplate::Register(engine::Scene& scene) { scene.templates().Register(kDialog, BuildDialog); }

}  // namespace app
