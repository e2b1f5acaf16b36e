/*
 * Shows a tool's stored results as a list of row objects that can be opened, closed and cleared by
 * button. Start wires the buttons; Open and Clear both go through LoadRows, which throws away the
 * old rows and builds new ones from what ResultHistory holds for _tool. The store is read only at
 * those two moments, so a result remembered while the sheet is open waits for the next rebuild.
 */
#include "app/history/HistorySheet.hpp"

#include "app/history/HistoryRow.hpp"
#include "app/history/ResultHistory.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"

namespace app {

void HistorySheet::Start() {
  const auto onClick = [this](const engine::Ref<engine::Button>& button, void (HistorySheet::*action)()) {
    // A button that is not set is passed over.
    if (engine::Button* b = button.get()) b->onClick.Connect(this, action);
  };
  onClick(_historyButton, &HistorySheet::Open);
  onClick(_clearButton, &HistorySheet::Clear);
  onClick(_closeButton, &HistorySheet::Close);
}

void HistorySheet::OnDisable() { Close(); }

bool HistorySheet::IsOpen() const {
  const engine::GameObject* sheet = _sheet.get();
  return sheet != nullptr && sheet->activeSelf();
}

void HistorySheet::Open() {
  engine::GameObject* sheet = _sheet.get();
  if (sheet == nullptr) return;
  // Built before the sheet is activated, so it does not come up with the rows of an earlier
  // opening.
  LoadRows();
  sheet->SetAsLastSibling();
  sheet->SetActive(true);
}

void HistorySheet::Close() {
  if (engine::GameObject* sheet = _sheet.get()) sheet->SetActive(false);
}

void HistorySheet::Clear() {
  ResultHistory::Clear(engine().preferences(), _tool);
  engine::Log::Info("[History] cleared the " + _tool + " history");
  LoadRows();
}

void HistorySheet::LoadRows() {
  for (const auto& row : rows_) {
    if (engine::GameObject* object = row.get()) {
      // Gone from view and from taps now; the object itself goes at the end of the frame.
      object->SetActive(false);
      scene().Destroy(object);
    }
  }
  rows_.clear();

  const auto entries = ResultHistory::Load(engine().preferences(), _tool);
  if (engine::GameObject* empty = _emptyText.get()) empty->SetActive(entries.empty());
  engine::GameObject* parent = _rowsParent.get() ? _rowsParent->gameObject() : nullptr;
  // The empty notice is already settled by now, so it is right even without a place for the rows.
  if (parent == nullptr) return;
  const auto& localization = engine().Subsystem<engine::Localization>();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    engine::GameObject* row = scene().Instantiate(_rowTemplate, parent);
    // The same template serves each row, so one failure ends the loop.
    if (row == nullptr) {
      engine::Log::Error("[History] no rows: the template \"" + _rowTemplate + "\" is missing");
      return;
    }
    row->SetName("HistoryRow[" + std::to_string(i) + "]");
    row->SetActive(true);
    rows_.emplace_back(row);
    if (auto* view = row->GetComponent<HistoryRow>()) view->Show(entries[i].When(), entries[i].Line(localization));
  }
}

}  // namespace app
