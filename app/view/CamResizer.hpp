#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Fits the 2D camera on its object to the screen's shape when it comes to
// life: 16:9 portrait and wider screens see 12.8 world units of height,
// taller ones keep the 16:9 width and see more height.
class CamResizer : public engine::Component {
 public:
  static constexpr float BaseScreenHalfHeight = 6.4f;
  static constexpr float BaseScreenHalfWidth = 4.8f;
  static constexpr float BaseScreenHeight = 12.8f;
  static constexpr float BaseScreenWidth = 9.6f;

  static float ScreenHalfHeight();
  static float ScreenHalfWidth();
  // max((height / width) / (16 / 9), 1) for a screen of this many pixels.
  static float ShapeFactor(int widthPixels, int heightPixels);

 protected:
  void Awake() override;
};

}  // namespace app
