#pragma once
#include <set>

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace app {

// Which rows of the shown wheel sit out after winning, while "Remove the
// winner" is on. Kept for the run only: the wheel's file never learns of it.
// Reach it through `engine().Subsystem<WheelElimination>()` at each use.
class WheelElimination {
 public:
  explicit WheelElimination(engine::Engine&) {}

  // The "Remove the winner" switch, a setting kept with the preferences.
  static bool IsOn(const engine::Preferences& preferences);
  static void SetOn(engine::Preferences& preferences, bool on);

  // Rows sit out of one wheel at a time; another wheel brings them all back.
  bool SitsOut(int wheelId, int row) const { return wheelId == wheelId_ && rows_.count(row) != 0; }
  void SitOut(int wheelId, int row);
  void BringAllBack() { rows_.clear(); }
  bool AnySitOut(int wheelId) const { return wheelId == wheelId_ && !rows_.empty(); }

 private:
  int wheelId_ = -1;
  std::set<int> rows_;
};

}  // namespace app
