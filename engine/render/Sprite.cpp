/*
 * Builds shared, read-only sprites and works out their size, in pixels from the rect or texture
 * and from that in world units.
 */
#include "engine/render/Sprite.hpp"

#include <algorithm>

namespace engine {

std::shared_ptr<const Sprite> Sprite::Create(std::string name, TexturePtr texture, float pixelsPerUnit, Vector2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  sprite->pivot = pivot;
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromArt(std::string svgPath, TexturePtr texture, float pixelsPerUnit,
                                              Vector2 pivot) {
  // Create's result is const, so it is copied to set artPath; svgPath is moved only afterwards, as
  // the name needs it too.
  auto sprite = std::make_shared<Sprite>(*Create(svgPath, std::move(texture), pixelsPerUnit, pivot));
  sprite->artPath = std::move(svgPath);
  return sprite;
}

Rect Sprite::PixelRect() const {
  if (rect.width > 0 && rect.height > 0) return rect;
  if (!texture) return {0, 0, 0, 0};
  return {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

Vector2 Sprite::WorldSize() const {
  const Rect r = PixelRect();
  // Create replaces a scale of zero or less with 100, but a Sprite made directly may hold one,
  // which would divide by zero or flip the size.
  const float ppu = std::max(pixelsPerUnit, 0.0001f);
  return {r.width / ppu, r.height / ppu};
}

}  // namespace engine
