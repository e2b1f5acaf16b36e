/*
 * Gives a tool its history: a clock button, and a sheet over the whole tool with a title,
 * scrolling rows, a notice for an empty list, and close and clear buttons. AddTo puts one
 * HistorySheet component on the tool's root and fills in its references while it builds the
 * widgets, so that component is where the pieces meet. Rows are not built along with the sheet: a
 * builder is registered under a name, and the component is given that name. The sheet ends up
 * inactive, leaving just the button in view.
 */
#include "app/scene/HistorySheetTemplate.hpp"

#include "app/history/HistoryRow.hpp"
#include "app/history/HistorySheet.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/SettingsCard.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/view/SafeAreaTopResizer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

constexpr float kRowHeight = 130;

// Best fit may shrink the text to half its size, by whole-number division: 30 goes down to 15 and
// 46 to 23.
engine::Text* FittedLabel(UiBuilder& ui, engine::GameObject* object, int size, const engine::Color& color,
                          engine::TextAnchor alignment) {
  engine::Text* text = ui.Label(object, size, color);
  text->raycastTarget = false;
  text->bestFit = true;
  text->minSize = size / 2;
  text->maxSize = size;
  text->alignment = alignment;
  return text;
}

// The two texts share the row's 130 units through their anchors: the result has the lower 0.62,
// about 81 units, and the other starts at 0.58, so the boxes overlap by about 5. Both are 832
// wide, the row's 880 less 48.
engine::GameObject* BuildRow(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  engine::GameObject* row = ui.Rect(parent, HistorySheetTemplate::kRow, {0.5f, 1}, {0, 0}, {880, kRowHeight});
  w.Rounded(row, W::kField)->raycastTarget = false;
  auto* view = row->AddComponent<HistoryRow>();
  engine::GameObject* when = ui.Stretch(row, "When");
  RectOf(when)->SetAnchors({0, 0.58f}, {1, 1});
  RectOf(when)->SetSizeDelta({-48, 0});
  view->_whenText = engine::Ref<engine::Text>(FittedLabel(ui, when, 30, W::kMuted, engine::TextAnchor::MiddleLeft));
  engine::GameObject* result = ui.Stretch(row, "Result");
  RectOf(result)->SetAnchors({0, 0}, {1, 0.62f});
  RectOf(result)->SetSizeDelta({-48, 0});
  view->_resultText =
      engine::Ref<engine::Text>(FittedLabel(ui, result, 46, W::kLight, engine::TextAnchor::MiddleLeft));
  row->SetActive(false);
  return row;
}

}  // namespace

// Call it after the tool's own widgets are built: the sheet becomes the root's last child and so
// lies over them and over the clock button.
void HistorySheetTemplate::AddTo(engine::Scene& scene, engine::GameObject* toolRoot, const std::string& tool,
                                 engine::Vector2 at, engine::Vector2 anchor) {
  // AddTo runs once per tool but the row template is shared, so only the first call in a scene
  // registers it.
  if (!scene.templates().Contains(kRow)) scene.templates().Register(kRow, BuildRow);
  UiBuilder ui(scene);
  W w(ui);
  auto* history = toolRoot->AddComponent<HistorySheet>();
  history->_tool = tool;
  history->_rowTemplate = kRow;

  // The gear's look, mirrored into the other corner: a dark disc keeps it readable on any background.
  engine::GameObject* clock = ui.Rect(toolRoot, "_historyButton", anchor, at, {150, 150});
  if (anchor.y >= 1) clock->AddComponent<SafeAreaTopResizer>();  // a top corner keeps below the notch
  ui.Image(clock, engine::Color(0.08f, 0.07f, 0.2f, 0.45f), "ui/round.svg");
  ui.Image(ui.Rect(clock, "Icon", {0.5f, 0.5f}, {0, 0}, {104, 104}), engine::Color::White(), "ui/clock.svg")
      ->raycastTarget = false;
  history->_historyButton = engine::Ref<engine::Button>(ui.Button(clock));

  // The sheet covers the whole tool and swallows its taps while open.
  engine::GameObject* sheet = ui.Stretch(toolRoot, kSheet);
  ui.Image(sheet, engine::Color(0, 0, 0, 0.6f));
  engine::GameObject* panel = ui.Stretch(sheet, "Panel");
  RectOf(panel)->SetSizeDelta({-80, -80});
  w.Card(panel, W::kCard);
  // Moved 50 left of centre to keep clear of the close button in the right corner.
  engine::Text* title = ui.TermLabel(ui.Rect(panel, "Title", {0.5f, 1}, {-50, -80}, {720, 100}), "history_title", 60, W::kLight);
  title->bestFit = true;
  title->minSize = 30;
  title->maxSize = 60;
  engine::Button* close = w.TextButton(panel, "_closeButton", {0, 0}, {110, 110}, "", "\u00D7");
  RectOf(close->gameObject())->SetAnchors({1, 1}, {1, 1});
  RectOf(close->gameObject())->SetAnchoredPosition({-80, -80});
  history->_closeButton = engine::Ref<engine::Button>(close);

  // Rows scroll between the title and the clear button.
  engine::GameObject* window = ui.Stretch(panel, "Scroll");
  // The window leaves 160 units above for the title and 200 below for the clear button. Centred,
  // it would leave 180 at both ends, so it is raised by half the difference, 20. Change both lines
  // together.
  RectOf(window)->SetSizeDelta({-60, -(160 + 200)});
  RectOf(window)->SetAnchoredPosition({0, (200 - 160) / 2.0f});
  engine::GameObject* rows = SettingsCard(ui, w).ScrolledColumn(window, "_rowsParent", 0);
  history->_rowsParent = engine::Ref(rows->transform());

  // A child of the window, not of the row column, so it stays centred whatever the column holds.
  engine::GameObject* empty = ui.Rect(window, "_emptyText", {0.5f, 0.5f}, {0, 0}, {800, 200});
  ui.TermLabel(empty, "history_empty", 44, W::kMuted)->raycastTarget = false;
  history->_emptyText = engine::Ref<engine::GameObject>(empty);

  engine::Button* clear = w.TextButton(panel, "_clearButton", {0, 0}, {600, 130}, "history_clear");
  RectOf(clear->gameObject())->SetAnchors({0.5f, 0}, {0.5f, 0});
  RectOf(clear->gameObject())->SetAnchoredPosition({0, 105});
  history->_clearButton = engine::Ref<engine::Button>(clear);

  history->_sheet = engine::Ref<engine::GameObject>(sheet);
  sheet->SetActive(false);
}

}  // namespace app
