/*
 * Turns a sprite into one textured quad in world space and submits it. Collect takes the quad from
 * BuildItem and, for whole-texture SVG art, swaps only its texture for one rasterised at screen
 * size; the corners' texture coordinates are fractions, so they fit either raster.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <cmath>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

std::optional<RenderItem> SpriteRenderer::BuildItem() const {
  if (!sprite_ || !sprite_->texture) return std::nullopt;
  const Rect px = sprite_->PixelRect();
  const Vector2 size = sprite_->WorldSize();
  const float tw = static_cast<float>(sprite_->texture->width());
  const float th = static_cast<float>(sprite_->texture->height());
  // Pixels 32 to 96 of a 256-wide texture give u 0.125 to 0.375. A flip swaps these alone, so the
  // quad stays in place around its pivot.
  float u0 = px.x / tw, u1 = px.xMax() / tw, v0 = px.y / th, v1 = px.yMax() / th;
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  // A 2x1 unit sprite with pivot (0.5, 0) spans x -1 to 1 and y 0 to 1.
  const float left = -sprite_->pivot.x * size.x, right = left + size.x;
  const float bottom = -sprite_->pivot.y * size.y, top = bottom + size.y;

  RenderItem item;
  item.texture = sprite_->texture;
  item.color = color_;
  item.blend = blend_;
  const Transform* t = transform();
  const auto corner = [&](float x, float y, float u, float v) {
    const Vector3 w = t->TransformPoint({x, y, 0});
    return RenderVertex{{w.x, w.y}, Color::White(), {u, v}};
  };
  item.vertices = {corner(left, top, u0, v0), corner(right, top, u1, v0), corner(right, bottom, u1, v1),
                   corner(left, bottom, u0, v1)};
  item.indices = {0, 1, 2, 0, 2, 3};
  item.key = KeyAt(t->position().z);
  return item;
}

void SpriteRenderer::Collect(Renderer& renderer) {
  auto item = BuildItem();
  if (!item) return;
  // Whole-texture art only: a region of a sheet keeps its texture.
  if (!sprite_->artPath.empty() && !(sprite_->rect.width > 0 && sprite_->rect.height > 0)) {
    const Vector3 scale = transform()->lossyScale();
    const Vector2 size = sprite_->WorldSize();
    const float ppu = renderer.PixelsPerUnit();
    // A mirroring scale is negative, hence the abs: 2 units at scale -1.5 and 100 pixels a unit
    // give 300.
    const int width = static_cast<int>(std::lround(std::abs(size.x * scale.x) * ppu));
    const int height = static_cast<int>(std::lround(std::abs(size.y * scale.y) * ppu));
    // Outside these sizes the item keeps the sprite's own texture.
    if (width > 0 && height > 0 && width <= 8192 && height <= 8192)
      item->texture = renderer.sizedArt().Get(sprite_->artPath, width, height);
  }
  renderer.Submit(std::move(*item));
}

}  // namespace engine
