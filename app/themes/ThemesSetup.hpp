#pragma once
#include <string>
#include <vector>

#include "app/themes/ThemeContent.hpp"

namespace app {

// The read-only catalogue of every ball and coin theme, and the orders in
// which the pickers list them.
class ThemesSetup {
 public:
  explicit ThemesSetup(std::vector<ThemeContent> themes) : _themes(std::move(themes)) {}

  const std::vector<ThemeContent>& themes() const { return _themes; }

  int GetThemeId(PurchaseName type) const;
  std::string GetNameKey(PurchaseName type) const;
  std::string GetSmallImage(PurchaseName type) const;
  BallType GetBallType(PurchaseName type) const;

  // The current ball theme's entry (the default theme's when the current one
  // has no entry, which a complete catalogue never lets happen).
  const ThemeContent& CurrentBallTheme() const;
  std::string GetThemeBall() const { return CurrentBallTheme().BallSprite; }
  std::string GetThemeBallBack() const { return CurrentBallTheme().BallBack; }
  std::string GetThemeTextPanel() const { return CurrentBallTheme().TextPanel; }
  std::string GetThemeBallShadow() const { return CurrentBallTheme().ShadowImage; }
  std::string GetThemeBallPiecesBack() const { return CurrentBallTheme().PiecesImage; }
  std::string GetThemeBallPiecesForward() const { return CurrentBallTheme().PiecesImageForward; }
  std::string GetThemeBallPieces_3() const { return CurrentBallTheme().PiecesImage_3; }
  std::string GetThemeBackground() const { return CurrentBallTheme().BackgroundSprite; }
  bool GetDark() const { return CurrentBallTheme().DarkTheme; }

  static std::vector<ThemeContent> SortThemes(const std::vector<ThemeContent>& list);
  int GetSortedId(PurchaseName type) const;
  // An id outside the list is logged and gives NONE.
  PurchaseName GetBallName(int id, BallType type) const;
  int GetBallsCount(BallType type) const;
  PurchaseName GetCoinName(int id) const;
  int GetCoinId(PurchaseName type) const;

 private:
  const ThemeContent* Find(PurchaseName type) const;
  std::vector<ThemeContent> BallList(BallType type) const;

  std::vector<ThemeContent> _themes;
};

}  // namespace app
