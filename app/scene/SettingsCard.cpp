/*
 * Assembles the shared pieces of a settings dialog from the rectangles and labels of UiBuilder and
 * the styles of the widgets. Backdrop and Panel hang from the dialog's root, titles and scroll
 * windows go on its pages, and the row parts go on a list row or its body. Each call returns the
 * component or object that the caller has to store or fill. The class keeps nothing but its two
 * references, so the builder and the widgets must outlive it.
 */
#include "app/scene/SettingsCard.hpp"

#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/MainScreenLayout.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/themes/BallsListSwitcher.hpp"
#include "app/view/DialogCardFitter.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

}  // namespace

// Call this before Panel: later siblings lie on top, so a backdrop made after the card would cover
// it and take its taps.
engine::Button* SettingsCard::Backdrop(engine::GameObject* root) {
  engine::GameObject* area = ui_.Stretch(root, "_hideDialogButtonArea");
  ui_.Image(area, engine::Color(0, 0, 0, 0.6f));
  return ui_.Button(area);
}

engine::GameObject* SettingsCard::Panel(engine::GameObject* root, engine::Vector2 size) {
  engine::GameObject* panel = ui_.Rect(root, "Panel", {0.5f, 0.5f}, {0, 0}, size);
  // Reserves the menu's height at the bottom, so that fitting the card to the screen keeps it
  // clear of the menu bar.
  panel->AddComponent<DialogCardFitter>()->bottomReserve = MainScreenLayout::kMenuHeight;
  widgets_.Card(panel, W::kCard);
  return panel;
}

// The box is shifted 40 to the left and spans -390 to 310, which keeps it clear of the close
// cross, whose left edge is at 355.
engine::Text* SettingsCard::Title(engine::GameObject* page, const std::string& term, float y) {
  return ui_.TermLabel(ui_.Rect(page, "Title", {0.5f, 0.5f}, {-40, y}, {700, 110}), term, 62, W::kLight);
}

engine::Button* SettingsCard::CloseButton(engine::GameObject* panel, float y) {
  engine::Button* close = widgets_.TextButton(panel, "_closeButton", {410, y}, {110, 110}, "", "\u00D7");
  // Relies on TextButton having made a text child, which is looked up here only to set the largest
  // size of the cross.
  close->gameObject()->GetComponentInChildren<engine::Text>()->maxSize = 64;
  return close;
}

engine::GameObject* SettingsCard::ScrollWindow(engine::GameObject* window, const std::string& name, float height) {
  widgets_.Card(window, W::kTrack);
  window->AddComponent<engine::RectMask2D>();
  auto* scroll = window->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* strip = ui_.Rect(window, name, {0.5f, 1}, {0, 0}, {0, height});
  // Anchored to both top corners, the strip takes the window's width, and its size delta of 0
  // across adds nothing to it. The pivot at the top edge makes a change of height extend the strip
  // downwards, so the first row stays in place.
  RectOf(strip)->SetAnchors({0, 1}, {1, 1});
  RectOf(strip)->SetPivot({0.5f, 1});
  RectOf(strip)->SetAnchoredPosition({0, 0});
  scroll->SetContent(RectOf(strip));
  return strip;
}

// The given height is only a starting value, as the fitter then sets the height from the rows.
// Three rows of 110 need 330, plus two gaps of 10 and 32 of padding, 382 in all, so a window 380
// high already scrolls.
engine::GameObject* SettingsCard::ScrolledColumn(engine::GameObject* window, const std::string& name, float height) {
  engine::GameObject* column = ScrollWindow(window, name, height);
  auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {16, 16, 16, 16};
  layout->spacing = 10;
  layout->childControlWidth = true;
  // Rows keep the height they were built with; the layout sets only their width and position.
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  column->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  return column;
}

engine::Button* SettingsCard::RowBody(engine::GameObject* row, float right) {
  engine::GameObject* body = ui_.Stretch(row, "_choosePart");
  // Narrowing by `right` and moving the centre by half of it keeps the left edge still. In a row
  // 900 wide with `right` at 110, the body is 790 wide, centred at -55, and covers -450 to 340.
  RectOf(body)->SetSizeDelta({-right, 0});
  RectOf(body)->SetAnchoredPosition({-right / 2, 0});
  widgets_.Rounded(body, W::kField);
  return ui_.Button(body);
}

engine::Image* SettingsCard::RowMarker(engine::GameObject* body, float x, float size, const std::string& sprite) {
  engine::GameObject* marker = ui_.Rect(body, "_activeImage", {0, 0.5f}, {x, 0}, {size, size});
  engine::Image* image = ui_.Image(marker, engine::Color::White(), sprite);
  image->raycastTarget = false;
  return image;
}

engine::Localize* SettingsCard::RowLabel(engine::GameObject* body, const std::string& name, float left, float right) {
  engine::GameObject* label = ui_.Stretch(body, name);
  // The width loses both insets, and the centre moves by half their difference. With 100 on the
  // left and 20 on the right, the label is 120 narrower than the body and sits 40 right of its
  // centre.
  RectOf(label)->SetSizeDelta({-(left + right), -10});
  RectOf(label)->SetAnchoredPosition({(left - right) / 2, 0});
  engine::Text* text = ui_.Label(label, 40, W::kLight);
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->raycastTarget = false;
  text->bestFit = true;
  text->minSize = 22;
  text->maxSize = 40;
  // The label is made without a term, so the caller sets the text through the returned component.
  return label->AddComponent<engine::Localize>();
}

engine::Button* SettingsCard::DeleteButton(engine::GameObject* row, const std::string& name, float size,
                                           float iconSize) {
  // Anchored to the row's right end and moved in by half its size, the button ends flush with the
  // row. RowBody needs a `right` of at least `size` to stay clear of it.
  engine::GameObject* del = ui_.Rect(row, name, {1, 0.5f}, {-size / 2, 0}, {size, size});
  widgets_.Rounded(del, W::kDanger);
  engine::Button* button = ui_.Button(del);
  engine::GameObject* icon = ui_.Rect(del, "Icon", {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize});
  ui_.Image(icon, engine::Color::White(), "ui/delete.svg")->raycastTarget = false;
  return button;
}

engine::GameObject* SettingsCard::LookPicker(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                                             BallType type, const std::string& cardTemplate) {
  engine::GameObject* picker = ui_.Rect(parent, name, {0.5f, 0.5f}, at, {920, 440});
  picker->AddComponent<engine::RectMask2D>();
  // The cards' area covers -320 to 320, and the arrows start 345 from the centre, so a resting
  // card does not lie under them.
  engine::GameObject* cards = ui_.Rect(picker, "_parent", {0.5f, 0.5f}, {0, 0}, {640, 440});
  auto* switcher = picker->AddComponent<BallsListSwitcher>();
  // The switcher keeps a plain pointer, which stays valid because the catalogue is a static
  // object.
  switcher->_setup = &ThemeCatalogue();
  switcher->_type = type;
  switcher->_contentPrefab = cardTemplate;
  switcher->_parent = engine::Ref(cards->transform());
  switcher->_leftButton = engine::Ref(widgets_.TextButton(picker, "_leftButton", {-400, 0}, {110, 160}, "", "\u2039"));
  switcher->_rightButton = engine::Ref(widgets_.TextButton(picker, "_rightButton", {400, 0}, {110, 160}, "", "\u203A"));
  for (const auto& arrow : {switcher->_leftButton, switcher->_rightButton})
    arrow->gameObject()->GetComponentInChildren<engine::Text>()->maxSize = 80;
  return picker;
}

}  // namespace app
