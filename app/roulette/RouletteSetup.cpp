/*
 * Reads and edits the rows of one wheel. The operations that take a row index pass through InRange
 * first, which logs a bad index with the operation's name and lets the caller skip the access.
 */
#include "app/roulette/RouletteSetup.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"

namespace app {

int RouletteSetup::ActiveCount() const {
  return static_cast<int>(
      std::count_if(_contents.begin(), _contents.end(), [](const RouletteElementContent& row) { return row.Active; }));
}

void RouletteSetup::AddContent() { _contents.emplace_back(); }

bool RouletteSetup::InRange(int id, const char* operation) const {
  if (id >= 0 && static_cast<std::size_t>(id) < _contents.size()) return true;
  engine::Log::Error(std::string("[RouletteSetup] ") + operation + ": no row at " + std::to_string(id) + " of '" +
                     _rouletteName + "' (it has " + std::to_string(_contents.size()) + ")");
  return false;
}

void RouletteSetup::SetRouletteContent(int place, const std::string& text, const engine::Color& color) {
  // The two-argument row constructor also switches the row on, so filling in a row from AddContent
  // gives it a sector.
  if (InRange(place, "SetRouletteContent")) _contents[static_cast<std::size_t>(place)] = {text, color};
}

void RouletteSetup::SetActiveRow(int id, bool value) {
  if (InRange(id, "SetActiveRow")) _contents[static_cast<std::size_t>(id)].Active = value;
}

bool RouletteSetup::GetActiveRow(int id) const {
  return InRange(id, "GetActiveRow") && _contents[static_cast<std::size_t>(id)].Active;
}

void RouletteSetup::DeleteRow(int id) {
  // Later rows move down by one, so indices held from before no longer match.
  if (InRange(id, "DeleteRow")) _contents.erase(_contents.begin() + id);
}

// Rows that are switched off count as well.
bool RouletteSetup::ContainsTerm(const std::string& message) const {
  return std::any_of(_contents.begin(), _contents.end(),
                     [&](const RouletteElementContent& row) { return row.Text == message; });
}

}  // namespace app
