/*
 * Turns a text component into one textured quad for the renderer. Collect rasterises the text only
 * when an input to the rasterisation has changed, then places the cached texture through the
 * object's transform and submits it.
 */
#include "engine/render/WorldText.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

void WorldText::Collect(Renderer& renderer) {
  if (text_.empty() || height <= 0) return;
  const float ppu = renderer.PixelsPerUnit();
  const int pixels = std::clamp(static_cast<int>(std::lround(height * ppu)), 1, 512);
  const float widthPx = maxWidth > 0 ? maxWidth * ppu : 0;
  // The size and wrap width are compared in screen pixels, so a change of PixelsPerUnit also
  // rasterises again, while moving the object does not.
  if (!texture_ || renderedText_ != text_ || renderedPixels_ != pixels || renderedWidth_ != widthPx ||
      renderedAlign_ != align || renderedColor_ != color) {
    // The colour is baked into the glyphs: a software renderer draws an
    // untinted texture several times faster than a tinted one.
    TextStyle style;
    style.pixelSize = pixels;
    style.align = align;
    style.color = color;
    texture_ = renderer.text().RenderBlock(text_, style, widthPx);
    renderedText_ = text_;
    renderedPixels_ = pixels;
    renderedWidth_ = widthPx;
    renderedAlign_ = align;
    renderedColor_ = color;
  }
  const float w = texture_->width() / ppu, h = texture_->height() / ppu;
  // The alignment decides which part of the block sits on the object's origin: for w = 4 the left
  // edge is at 0, -2 or -4.
  const float left = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -w * 0.5f : -w;
  const float top = h * 0.5f;
  const Transform* t = transform();
  const auto corner = [&](float x, float y, float u, float v) {
    const Vector3 p = t->TransformPoint({x, y, 0});
    return RenderVertex{{p.x, p.y}, Color::White(), {u, v}};
  };
  RenderItem item;
  item.texture = texture_;
  item.vertices = {corner(left, top, 0, 0), corner(left + w, top, 1, 0), corner(left + w, top - h, 1, 1),
                   corner(left, top - h, 0, 1)};
  item.indices = {0, 1, 2, 0, 2, 3};
  // The vertices keep only x and y, so depth reaches the renderer through this key alone.
  item.key = KeyAt(t->position().z);
  renderer.Submit(std::move(item));
}

}  // namespace engine
