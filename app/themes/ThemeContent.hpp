#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "app/themes/PurchaseName.hpp"

namespace app {

// The list group of a theme in the pickers.
enum class BallType : std::int32_t { First = 0, Second = 1, Third = 2, Coin = 3, NONE = 4 };

// One catalogue entry. Pictures are asset paths of their art.
struct ThemeContent {
  std::string Name;
  std::string BallSprite;
  std::string BallBack;
  std::string TextPanel;
  std::string ShadowImage;
  std::string PiecesImage;
  std::string PiecesImageForward;
  std::string PiecesImage_3;
  std::string BackgroundSprite;
  std::string SettingsImage;
  std::string NameKey;
  PurchaseName Type = PurchaseName::NONE;
  BallType StateType = BallType::NONE;
  bool DarkTheme = false;
  // A coin theme's two faces by name (terms): the one it rests on first.
  std::array<std::string, 2> FaceKeys;
};

}  // namespace app
