#pragma once
#include "app/themes/PurchaseName.hpp"

namespace app {

// The current ball and coin themes, kept only in the preferences (every read
// sees the latest write) and announced on the message bus at every change.
class ThemeUtils {
 public:
  static constexpr const char* kBallThemeKey = "BALL_THEME_KEY";
  static constexpr const char* kLastBallThemeKey = "CoinsUtils.LAST_THEME";
  static constexpr const char* kCoinThemeKey = "CoinsUtils.THEME_";
  static constexpr const char* kLastCoinThemeKey = "CoinsUtils.LAST_THEMEcoin";

  static void SetCurrentTheme(PurchaseName type);
  static PurchaseName GetCurrentTheme();
  static void SetCurrentCoinTheme(PurchaseName type);
  static PurchaseName GetCurrentCoinTheme();
  static PurchaseName GetLastTheme();
  static PurchaseName GetLastCoinTheme();
};

}  // namespace app
