// The rows of the roulette settings: one row of the wheel editor and one
// wheel of the list of wheels.
#include "app/localisation/Term.hpp"
#include "app/roulette/RouletteTemplate.hpp"
#include "app/roulette/SettingsTextField.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/RouletteSettingsTemplate.hpp"
#include "app/scene/SettingsCard.hpp"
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

// The root is made 0 wide, so its real width has to come from whatever lays out the rows.
engine::GameObject* BuildEditorRow(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  SettingsCard card(ui, w);
  engine::GameObject* root = ui.Rect(parent, "SettingsTextField", {0.5f, 1}, {0, 0}, {0, kRowHeight});
  auto* row = root->AddComponent<SettingsTextField>();
  row->_activeSprite = RouletteSettingsTemplate::kActiveSprite;
  row->_unActiveSprite = RouletteSettingsTemplate::kUnActiveSprite;

  // Reserves 114 units on the right: a delete button as wide as the row is high, 100, and a gap of
  // 14.
  row->_choosePart = engine::Ref(card.RowBody(root, kRowHeight + kGap));
  // Marker and label go into the body rather than the root, so they stay within the part that
  // chooses the row, apart from the delete button.
  engine::GameObject* body = row->_choosePart->gameObject();
  // Starts with the inactive art; the row swaps in the other sprite through this reference.
  row->_activeImage = engine::Ref(card.RowMarker(body, 52, 60, RouletteSettingsTemplate::kUnActiveSprite));
  row->_text = engine::Ref(card.RowLabel(body, "_text", 100, 24));

  row->_deleteButton = engine::Ref(card.DeleteButton(root, "_deleteButton", kRowHeight, 60));
  return root;
}

engine::GameObject* BuildWheelView(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  SettingsCard card(ui, w);
  constexpr float kHeight = 110;
  constexpr float kEditWidth = 210;
  engine::GameObject* root = ui.Rect(parent, "RouletteTemplate", {0.5f, 1}, {0, 0}, {0, kHeight});
  auto* view = root->AddComponent<RouletteTemplate>();

  // The body leaves room for the edit and delete buttons on its right.
  const float buttons = kEditWidth + kHeight + 2 * kGap;
  // The reserve comes to 348 units: 210 for edit, 110 for delete and two gaps of 14.
  view->_choosePart = engine::Ref(card.RowBody(root, buttons));
  engine::GameObject* body = view->_choosePart->gameObject();
  view->_name = engine::Ref(card.RowLabel(body, "_name", 36, 24));
  // A thin bar by the left edge: centred at 16 and 10 wide, it covers 11 to 21.
  engine::GameObject* mark = ui.Rect(body, "_currentMark", {0, 0.5f}, {16, 0}, {10, kHeight - 36});
  ui.Image(mark, W::kGold)->raycastTarget = false;
  // Hidden at first, so a new row does not claim to be the current wheel until the mark is
  // switched on.
  mark->SetActive(false);
  view->_currentMark = engine::Ref<engine::GameObject>(mark);

  engine::Button* edit = w.TextButton(root, "_editBtn", {0, 0}, {kEditWidth, kHeight}, Term("roulette_templates_edit"));
  auto* editRect = RectOf(edit->gameObject());
  editRect->SetAnchors({1, 0.5f}, {1, 0.5f});
  // Measured from the right edge to the button's centre: 110 for delete, 14 for the gap and half
  // of 210 make 229. The button then covers 124 to 334, leaving 14 to the body, whose reserve is
  // 348. A change to either width must keep this sum and the reserve in step.
  editRect->SetAnchoredPosition({-(kHeight + kGap + kEditWidth / 2), 0});
  view->_editBtn = engine::Ref(edit);
  view->_deleteBtn = engine::Ref(card.DeleteButton(root, "_deleteBtn", kHeight, 60));
  return root;
}

}  // namespace

// Both rows are registered under the class's constants, so code that asks for a row should use the
// same constants and not a literal name.
void RouletteSettingsTemplate::RegisterRows(engine::Scene& scene) {
  scene.templates().Register(kEditorRow, BuildEditorRow);
  scene.templates().Register(kWheelView, BuildWheelView);
}

}  // namespace app
