#pragma once

namespace app {

// The bus messages the themed views follow.
inline constexpr const char* kThemeChangedMessage = "Messages.THEME_CHANGED";
inline constexpr const char* kCoinThemeChangedMessage = "Messages.COIN_THEME_CHANGED";
inline constexpr const char* kShakeBallMessage = "Messages.SHAKE_BALL";

}  // namespace app
