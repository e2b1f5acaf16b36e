#pragma once
#include <optional>

#include "app/view/DriftMotion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/tween/Ease.hpp"

namespace app {

// Endless decorative drift, optionally fading the image on the same object
// as it swells.
class YoYoEffect : public DriftMotion {
 public:
  struct Settings {
    bool _autoStart = true;
    float _delay = 0;
    bool _reversed = false;
    bool _twoSided = false;
    engine::Vector2 _amplitude{0.05f, 0.05f};
    float _duration = 3;
    engine::Ease _easeMove = engine::Ease::InOutSine;
    bool _withScale = false;
    float _maxScale = 0;
    bool _withAlpha = false;
    float _endAlpha = 0;
    std::optional<engine::Ease> _ease;  // none: the tween library's default
  };

  YoYoEffect() = default;
  explicit YoYoEffect(Settings settings) : settings_(settings) {}

 protected:
  Shape MotionShape() const override;
  bool StartsWhenEnabled() const override { return settings_._autoStart; }
  void DecorateVerticalLoop(engine::TweenManager& tweens, engine::Sequence& vertical) override;

 private:
  Settings settings_;
};

}  // namespace app
