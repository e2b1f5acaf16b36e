// The rows of the roulette settings: one row of the wheel editor and one
// wheel of the list of wheels.
#include "app/localisation/Term.hpp"
#include "app/roulette/RouletteTemplate.hpp"
#include "app/roulette/SettingsTextField.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/RouletteSettingsTemplate.hpp"
#include "app/scene/UiBuilder.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

constexpr float kRowHeight = 100;
constexpr float kGap = 14;

// The text of a row: one line, shrunk to fit, never a target of taps.
engine::Localize* RowLabel(UiBuilder& ui, engine::GameObject* body, const char* name, float left, float right) {
  engine::GameObject* label = ui.Stretch(body, name);
  RectOf(label)->SetSizeDelta({-(left + right), -10});
  RectOf(label)->SetAnchoredPosition({(left - right) / 2, 0});
  engine::Text* text = ui.Label(label, 40, W::kLight);
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->raycastTarget = false;
  text->bestFit = true;
  text->minSize = 22;
  text->maxSize = 40;
  return label->AddComponent<engine::Localize>();
}

// A square button with the delete picture at the row's right end.
engine::Button* DeleteButton(UiBuilder& ui, W& w, engine::GameObject* row, const char* name, float size) {
  engine::GameObject* del = ui.Rect(row, name, {1, 0.5f}, {-size / 2, 0}, {size, size});
  w.Rounded(del, W::kDanger);
  engine::Button* button = ui.Button(del);
  engine::GameObject* icon = ui.Rect(del, "Icon", {0.5f, 0.5f}, {0, 0}, {60, 60});
  ui.Image(icon, engine::Color::White(), "ui/delete.svg")->raycastTarget = false;
  return button;
}

engine::GameObject* BuildEditorRow(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  engine::GameObject* root = ui.Rect(parent, "SettingsTextField", {0.5f, 1}, {0, 0}, {0, kRowHeight});
  auto* row = root->AddComponent<SettingsTextField>();
  row->_activeSprite = RouletteSettingsTemplate::kActiveSprite;
  row->_unActiveSprite = RouletteSettingsTemplate::kUnActiveSprite;

  engine::GameObject* body = ui.Stretch(root, "_choosePart");
  RectOf(body)->SetSizeDelta({-(kRowHeight + kGap), 0});
  RectOf(body)->SetAnchoredPosition({-(kRowHeight + kGap) / 2, 0});
  w.Rounded(body, W::kField);
  row->_choosePart = engine::Ref(ui.Button(body));
  engine::GameObject* marker = ui.Rect(body, "_activeImage", {0, 0.5f}, {52, 0}, {60, 60});
  engine::Image* markerImage = ui.Image(marker, engine::Color::White(), RouletteSettingsTemplate::kUnActiveSprite);
  markerImage->raycastTarget = false;
  row->_activeImage = engine::Ref(markerImage);
  row->_text = engine::Ref(RowLabel(ui, body, "_text", 100, 24));

  row->_deleteButton = engine::Ref(DeleteButton(ui, w, root, "_deleteButton", kRowHeight));
  return root;
}

engine::GameObject* BuildWheelView(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  constexpr float kHeight = 110;
  constexpr float kEditWidth = 210;
  engine::GameObject* root = ui.Rect(parent, "RouletteTemplate", {0.5f, 1}, {0, 0}, {0, kHeight});
  auto* view = root->AddComponent<RouletteTemplate>();

  // The body leaves room for the edit and delete buttons on its right.
  const float buttons = kEditWidth + kHeight + 2 * kGap;
  engine::GameObject* body = ui.Stretch(root, "_choosePart");
  RectOf(body)->SetSizeDelta({-buttons, 0});
  RectOf(body)->SetAnchoredPosition({-buttons / 2, 0});
  w.Rounded(body, W::kField);
  view->_choosePart = engine::Ref(ui.Button(body));
  view->_name = engine::Ref(RowLabel(ui, body, "_name", 36, 24));
  engine::GameObject* mark = ui.Rect(body, "_currentMark", {0, 0.5f}, {16, 0}, {10, kHeight - 36});
  ui.Image(mark, W::kGold)->raycastTarget = false;
  mark->SetActive(false);
  view->_currentMark = engine::Ref<engine::GameObject>(mark);

  engine::Button* edit = w.TextButton(root, "_editBtn", {0, 0}, {kEditWidth, kHeight}, Term("roulette_templates_edit"));
  auto* editRect = RectOf(edit->gameObject());
  editRect->SetAnchors({1, 0.5f}, {1, 0.5f});
  editRect->SetAnchoredPosition({-(kHeight + kGap + kEditWidth / 2), 0});
  view->_editBtn = engine::Ref(edit);
  view->_deleteBtn = engine::Ref(DeleteButton(ui, w, root, "_deleteBtn", kHeight));
  return root;
}

}  // namespace

void RouletteSettingsTemplate::RegisterRows(engine::Scene& scene) {
  scene.templates().Register(kEditorRow, BuildEditorRow);
  scene.templates().Register(kWheelView, BuildWheelView);
}

}  // namespace app
