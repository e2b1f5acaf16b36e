#pragma once
#include <string>
#include <vector>

#include "app/roulette/RouletteSetup.hpp"

namespace app {

// A set of wheels; a wheel's identifier is its position in the list. The app
// keeps two: the user's set for the whole run (LiveRouletteSet, stored in
// "/roulettes.txt") and the read-only built-in set, which also tells which
// texts are terms of the localisation package.
class RouletteVariants {
 public:
  static constexpr const char* kNewWheelName = "empty";

  RouletteVariants() = default;
  explicit RouletteVariants(std::vector<RouletteSetup> variants) : _variants(std::move(variants)) {}

  bool operator==(const RouletteVariants&) const = default;

  // The stored wheel at `id`; an id at or past the end gives the last wheel
  // (a deleted current wheel falls back to it), a negative one the first. On
  // an empty set it logs and gives a detached empty wheel whose changes go
  // nowhere: check GetRouletteCount() first.
  RouletteSetup& GetRoulette(int id);
  const RouletteSetup& GetRoulette(int id) const;
  // The identifier GetRoulette(id) resolves to; -1 on an empty set.
  int ResolveId(int id) const;
  int GetRouletteCount() const { return static_cast<int>(_variants.size()); }

  // Appends a wheel named "empty" without rows and returns its identifier.
  int AddVariant();
  // Identifiers outside the set are logged and change nothing.
  void DeleteVariant(int id);
  void RenameVariant(const std::string& title, int id);
  // Copies of `rouletts`' wheels, rows included, replace the whole set.
  void SetRouletts(const std::vector<RouletteSetup>& rouletts);
  std::vector<RouletteSetup>& GetContent() { return _variants; }
  const std::vector<RouletteSetup>& GetContent() const { return _variants; }
  // Whether any wheel is named `message` or has a row with that text; exact,
  // case-sensitive comparison.
  bool ContainsTerm(const std::string& message) const;

  template <typename V>
  void VisitFields(V& v) {
    v("_variants", _variants);
  }

 private:
  bool InRange(int id, const char* operation) const;

  std::vector<RouletteSetup> _variants;
  mutable RouletteSetup _detached;
};

}  // namespace app
