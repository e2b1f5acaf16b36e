/*
 * Answers lookups on the theme list by linear search and derives the pickers' positions from it on
 * each call. Ball positions follow the group order made by SortThemes, coin positions the plain
 * catalogue order, so an id from one numbering is not valid in the other.
 */
#include "app/themes/ThemesSetup.hpp"

#include "app/themes/ThemeUtils.hpp"
#include "engine/base/Log.hpp"

namespace app {

// The pointer leads into _themes; with duplicate types the first entry wins.
const ThemeContent* ThemesSetup::Find(PurchaseName type) const {
  for (const auto& theme : _themes)
    if (theme.Type == type) return &theme;
  return nullptr;
}

int ThemesSetup::GetThemeId(PurchaseName type) const {
  for (std::size_t i = 0; i < _themes.size(); ++i)
    if (_themes[i].Type == type) return static_cast<int>(i);
  return -1;
}

std::string ThemesSetup::GetNameKey(PurchaseName type) const {
  const auto* theme = Find(type);
  return theme ? theme->NameKey : std::string();
}

std::string ThemesSetup::GetSmallImage(PurchaseName type) const {
  const auto* theme = Find(type);
  return theme ? theme->SettingsImage : std::string();
}

BallType ThemesSetup::GetBallType(PurchaseName type) const {
  const auto* theme = Find(type);
  return theme ? theme->StateType : BallType::NONE;
}

const ThemeContent& ThemesSetup::CurrentBallTheme() const {
  const PurchaseName current = ThemeUtils::GetCurrentTheme();
  if (const auto* theme = Find(current)) return *theme;
  // Indexing outside the catalogue would read garbage: fall back visibly.
  engine::Log::Error("[ThemesSetup] the catalogue has no entry for " + ToName(current));
  if (const auto* fallback = Find(PurchaseName::Ball_Regular)) return *fallback;
  // Static, so the returned reference stays valid after the call even for an empty catalogue.
  static const ThemeContent kEmpty;
  return _themes.empty() ? kEmpty : _themes.front();
}

// Entries keep their list order within a group, and those of group NONE are dropped: Second,
// First, Coin, First becomes First, First, Second, Coin.
std::vector<ThemeContent> ThemesSetup::SortThemes(const std::vector<ThemeContent>& list) {
  std::vector<ThemeContent> sorted;
  for (BallType group : {BallType::First, BallType::Second, BallType::Third, BallType::Coin}) {
    for (const auto& theme : list)
      if (theme.StateType == group) sorted.push_back(theme);
  }
  return sorted;
}

// Coins sort last, so a ball's position here equals its id in GetBallName with BallType::NONE.
int ThemesSetup::GetSortedId(PurchaseName type) const {
  const auto sorted = SortThemes(_themes);
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i].Type == type) return static_cast<int>(i);
  return -1;
}

std::vector<ThemeContent> ThemesSetup::BallList(BallType type) const {
  std::vector<ThemeContent> list;
  for (const auto& theme : _themes) {
    // NONE as the argument means all balls. Entries whose own group is NONE pass this test too,
    // but the sort below removes them.
    if (type == BallType::NONE ? theme.StateType != BallType::Coin : theme.StateType == type) list.push_back(theme);
  }
  return type == BallType::NONE ? SortThemes(list) : list;
}

PurchaseName ThemesSetup::GetBallName(int id, BallType type) const {
  const auto list = BallList(type);
  if (id < 0 || static_cast<std::size_t>(id) >= list.size()) {
    engine::Log::Error("[ThemesSetup] GetBallName: no theme at " + std::to_string(id));
    return PurchaseName::NONE;
  }
  return list[static_cast<std::size_t>(id)].Type;
}

// Must agree with the size of BallList, since ids run from 0 to this count less one.
int ThemesSetup::GetBallsCount(BallType type) const {
  int count = 0;
  for (const auto& theme : _themes) {
    const bool isBall = theme.StateType == BallType::First || theme.StateType == BallType::Second ||
                        theme.StateType == BallType::Third;
    if (type == BallType::NONE ? isBall : theme.StateType == type) ++count;
  }
  return count;
}

// Counts coins by their type, not their group. An id that matches no coin, negative ones included,
// gives the default coin.
PurchaseName ThemesSetup::GetCoinName(int id) const {
  int position = 0;
  for (const auto& theme : _themes) {
    if (!IsCoinTheme(theme.Type)) continue;
    if (position++ == id) return theme.Type;
  }
  return PurchaseName::Coin_Brevanto;
}

// Inverse of GetCoinName for listed coins; a type that is not found gives 0, the same as the first
// coin.
int ThemesSetup::GetCoinId(PurchaseName type) const {
  int position = 0;
  for (const auto& theme : _themes) {
    if (!IsCoinTheme(theme.Type)) continue;
    if (theme.Type == type) return position;
    ++position;
  }
  return 0;
}

}  // namespace app
