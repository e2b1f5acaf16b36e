#pragma once
#include <string>
#include <vector>

#include "app/roulette/RouletteElementContent.hpp"

namespace app {

// One wheel: its name and its rows in the order their sectors are laid out.
// A value type: copying a wheel copies its rows.
class RouletteSetup {
 public:
  RouletteSetup() = default;
  explicit RouletteSetup(std::string title) : _rouletteName(std::move(title)) {}
  RouletteSetup(std::string title, std::vector<RouletteElementContent> rows)
      : _rouletteName(std::move(title)), _contents(std::move(rows)) {}

  bool operator==(const RouletteSetup&) const = default;

  const std::string& GetRouletteName() const { return _rouletteName; }
  void SetRouletteName(std::string title) { _rouletteName = std::move(title); }
  std::vector<RouletteElementContent>& GetRouletteContent() { return _contents; }
  const std::vector<RouletteElementContent>& GetRouletteContent() const { return _contents; }
  int ActiveCount() const;

  // Appends the empty row (no text, off, clear) for the editor to fill in.
  void AddContent();
  // Row indices are positions in the list; one outside it is logged and
  // changes nothing (a read gives false).
  void SetRouletteContent(int place, const std::string& text, const engine::Color& color);
  void SetActiveRow(int id, bool value);
  bool GetActiveRow(int id) const;
  void DeleteRow(int id);
  // Exact, case-sensitive equality with a row's text.
  bool ContainsTerm(const std::string& message) const;

  template <typename V>
  void VisitFields(V& v) {
    v("_rouletteName", _rouletteName);
    v("_contents", _contents);
  }

 private:
  bool InRange(int id, const char* operation) const;

  std::string _rouletteName;
  std::vector<RouletteElementContent> _contents;
};

}  // namespace app
