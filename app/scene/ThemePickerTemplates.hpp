#pragma once

namespace engine {
class Scene;
}

namespace app {

// The picker cards: one theme's name, small picture and apply button. The
// ball card browses ball themes (the ball settings), the coin card coin
// themes (the coin settings).
class ThemePickerTemplates {
 public:
  static constexpr const char* kBallCard = "BallSelectCard";
  static constexpr const char* kCoinCard = "CoinSelectCard";
  static constexpr const char* kSelectSprite = "ui/theme_select.svg";
  static constexpr const char* kAppliedSprite = "ui/theme_applied.svg";

  static void Register(engine::Scene& scene);
};

}  // namespace app
