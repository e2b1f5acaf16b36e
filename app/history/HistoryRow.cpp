/*
 * Writes both given strings into their text fields, skipping a field that is null.
 */
#include "app/history/HistoryRow.hpp"

#include "engine/ui/Text.hpp"

namespace app {

void HistoryRow::Show(const std::string& when, const std::string& result) {
  if (engine::Text* text = _whenText.get()) text->SetText(when);
  if (engine::Text* text = _resultText.get()) text->SetText(result);
}

}  // namespace app
