#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class Canvas;

// Scales a root canvas so that its reference resolution fits the screen,
// leaning on the width (match 0), the height (match 1) or in between.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  // Expand keeps the whole reference area on screen (the larger canvas
  // side grows); Shrink fills the screen with it (a side may be cut).
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float constantScaleFactor = 1;

  // The factor for a screen of this size.
  float ScaleFor(Vector2 screen) const;
  void Apply(Canvas& canvas) const;
};

}  // namespace engine
