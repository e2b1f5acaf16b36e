/*
 * Remembers in memory which rows sit out of one wheel, while the switch itself is kept as 1 or 0
 * in the preferences.
 */
#include "app/roulette/WheelElimination.hpp"

#include "engine/storage/Preferences.hpp"

namespace app {

namespace {
constexpr const char* kSwitchKey = "RouletteRemoveWinner";
}  // namespace

bool WheelElimination::IsOn(const engine::Preferences& preferences) { return preferences.GetInt(kSwitchKey, 0) == 1; }

void WheelElimination::SetOn(engine::Preferences& preferences, bool on) { preferences.SetInt(kSwitchKey, on ? 1 : 0); }

void WheelElimination::SitOut(int wheelId, int row, const std::string& text) {
  // Without this, the previous wheel's rows would count for the new id.
  if (wheelId != wheelId_) rows_.clear();
  wheelId_ = wheelId;
  rows_.insert({row, text});
}

}  // namespace app
