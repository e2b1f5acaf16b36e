/*
 * Draws one line of text as a textured quad that turns with its rect. Paint takes the rect's
 * corners in screen pixels, renders the text at the matching pixel size and submits two triangles
 * around the rect's centre straight to the renderer. The texture is kept between paints and made
 * anew when the text or the rounded pixel size changes, so a turn that leaves the size alone
 * reuses it.
 */
#include "app/roulette/WheelLabel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

WheelLabel::WheelLabel() {
  alignment = engine::TextAnchor::MiddleCenter;
  bestFit = true;
  raycastTarget = false;
}

void WheelLabel::Paint(engine::UiPainter&) const {
  engine::RectTransform* rt = rectTransform();
  engine::Canvas* c = canvas();
  engine::Renderer* renderer = engine().FindSubsystem<engine::Renderer>();
  if (!rt || !c || !renderer || text().empty() || drawColor().a <= 0) return;
  rt->Refresh();
  const auto corners = rt->GetWorldCorners();
  // UI screen space: pixels, y up from the bottom.
  const engine::Vector2 bottomLeft = c->WorldToScreen(corners[0]), topLeft = c->WorldToScreen(corners[1]);
  const engine::Vector2 bottomRight = c->WorldToScreen(corners[3]), topRight = c->WorldToScreen(corners[2]);
  const engine::Vector2 across = bottomRight - bottomLeft, up = topLeft - bottomLeft;
  const float width = across.Magnitude(), height = up.Magnitude();
  if (width <= 0 || height <= 0 || rt->size().y <= 0) return;
  // Measured along the rect's own side, so rotation does not alter it. A rect 50 units tall that
  // spans 100 pixels gives 2, and an effective font size of 20 is rendered at 40 pixels.
  const float pixelsPerUnit = height / rt->size().y;
  const int pixels = std::max(1, static_cast<int>(std::lround(EffectiveFontSize() * pixelsPerUnit)));
  if (!texture_ || renderedText_ != text() || renderedPixels_ != pixels) {
    engine::TextStyle style;
    style.pixelSize = pixels;
    style.align = engine::TextAlign::Center;
    texture_ = renderer->text().RenderLine(text(), style);
    renderedText_ = text();
    renderedPixels_ = pixels;
  }
  if (!texture_) return;

  const engine::Vector2 centre = (bottomLeft + topRight) * 0.5f;
  // Half the quad's extent along the label, taken from the texture's width so the text is not
  // stretched to the rect: 120 pixels of texture on a 200-pixel rect give 0.3 of `across`, which
  // is 60 pixels to each side of the centre.
  const engine::Vector2 ux = across * (0.5f * static_cast<float>(texture_->width()) / width);
  const engine::Vector2 uy = up * (0.5f * static_cast<float>(texture_->height()) / height);
  const float screenHeight = static_cast<float>(renderer->screenSize().height);
  // The renderer's pixels have y down from the top.
  const auto corner = [&](float sx, float sy, engine::Vector2 uv) {
    const engine::Vector2 p = centre + ux * sx + uy * sy;
    return engine::RenderVertex{{p.x, screenHeight - p.y}, engine::Color::White(), uv};
  };
  engine::RenderItem item;
  item.space = engine::RenderSpace::Screen;
  item.texture = texture_;
  item.color = drawColor();
  // The v coordinate is 0 at the label's upper edge, and the two triangles share the diagonal from
  // tl to br.
  const auto tl = corner(-1, 1, {0, 0}), tr = corner(1, 1, {1, 0}), br = corner(1, -1, {1, 1}),
             bl = corner(-1, -1, {0, 1});
  item.vertices = {tl, tr, br, tl, br, bl};
  renderer->Submit(std::move(item));
}

}  // namespace app
