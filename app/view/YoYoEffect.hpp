#pragma once
#include <optional>

#include "app/view/DriftMotion.hpp"
#include "app/view/DriftShape.hpp"
#include "engine/tween/Ease.hpp"

namespace app {

// Endless decorative drift, optionally fading the image on the same object
// as it swells.
class YoYoEffect : public DriftMotion {
 public:
  struct Settings : DriftShape {
    bool _withAlpha = false;
    float _endAlpha = 0;
    std::optional<engine::Ease> _ease;  // none: the tween library's default
  };

  YoYoEffect() = default;
  explicit YoYoEffect(const Settings& settings) : DriftMotion(settings), settings_(settings) {}

 protected:
  void DecorateVerticalLoop(engine::TweenManager& tweens, engine::Sequence& vertical) override;

 private:
  Settings settings_;  // its fade; the drift's own shape is the motion's
};

}  // namespace app
