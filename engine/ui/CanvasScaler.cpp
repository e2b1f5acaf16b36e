/*
 * Works out a canvas's scale factor from the screen size and stores it in the canvas;
 * Canvas::Refresh calls Apply and then sizes the rect by it.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.hpp"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
  // Keeps zero sizes out of the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float byWidth = screen.x / referenceResolution.x, byHeight = screen.y / referenceResolution.y;
  // For a 1080x1920 reference on a 2160x1920 screen the fits are 2 and 1: Expand takes 1, Shrink
  // 2.
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
  // In log space, so halfway between a 2x and a 0.5x fit is 1x, not 1.25x.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Apply(Canvas& canvas) const {
  if (canvas.renderMode() == Canvas::RenderMode::WorldSpace) return;
  canvas.SetScaleFactor(ScaleFor(canvas.screenSize()));
}

}  // namespace engine
