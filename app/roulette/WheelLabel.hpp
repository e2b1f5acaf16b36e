#pragma once
#include <string>

#include "engine/render/Texture.hpp"
#include "engine/ui/Text.hpp"

namespace app {

// A one-line label that turns with its rect: the wheel's labels lie along or
// across their sectors' middle lines and spin with the wheel. The canvas
// painter draws text upright only, so this label hands its turned quad to the
// renderer itself; canvases submit as they paint, so it still lands in the
// UI's draw order. With best fit it shrinks to fit its rect.
class WheelLabel : public engine::Text {
 public:
  WheelLabel();

  void Paint(engine::UiPainter& painter) const override;

 private:
  mutable engine::TexturePtr texture_;
  mutable std::string renderedText_;
  mutable int renderedPixels_ = 0;
};

}  // namespace app
