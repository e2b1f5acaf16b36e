#pragma once
#include "engine/ui/Image.hpp"

namespace engine {
class RectTransform;
}

namespace app {

// A sector of a wheel: the disc inscribed in the rect, filled radially from
// the rect's +x axis counter-clockwise over `fillAmount` of a turn, drawn as
// plain-colour triangles. A plain fill needs no disc texture turned with the
// wheel, which keeps a spinning wheel cheap to draw in software. With a
// hole it draws a ring: the wheel's rim.
class WheelSectorImage : public engine::Image {
 public:
  // Degrees of arc per triangle: under a fifth of a pixel off the true rim
  // on a 1000-pixel wheel.
  static constexpr float kStepDegrees = 3.0f;

  // Above 0, only the part outside this share of the radius is drawn: a
  // ring, which frames a wheel at a fraction of a whole disc's pixels.
  float holeFraction = 0;

  WheelSectorImage();

  void Paint(engine::UiPainter& painter) const override;
};

}  // namespace app
