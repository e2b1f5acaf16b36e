#pragma once
#include <set>
#include <string>
#include <utility>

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
  // A row is known by its place and its text, so an edit that moves or
  // renames rows brings back the ones it touched rather than leaving out others.
  bool SitsOut(int wheelId, int row, const std::string& text) const {
    return wheelId == wheelId_ && rows_.count({row, text}) != 0;
  }
  void SitOut(int wheelId, int row, const std::string& text);
  void BringAllBack() { rows_.clear(); }
  bool AnySitOut(int wheelId) const { return wheelId == wheelId_ && !rows_.empty(); }

 private:
  int wheelId_ = -1;
  std::set<std::pair<int, std::string>> rows_;
};

}  // namespace app
