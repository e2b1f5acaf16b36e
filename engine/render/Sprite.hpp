#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector2.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// A region of a texture drawn as a quad: its size in world units is its
// pixel size over `pixelsPerUnit`; `pivot` (0..1 of the region, y up from the
// bottom) is the point that sits on the object's position.
struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect rect;  // texture pixels, origin top left; empty: the whole texture
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  // SVG art the texture was made from: a sprite renderer then draws that art
  // rasterised at the size the sprite covers on screen, not `texture`, which
  // only fixes the sprite's world size.
  std::string artPath;

  static std::shared_ptr<const Sprite> Create(std::string name, TexturePtr texture, float pixelsPerUnit = 100.0f,
                                              Vector2 pivot = {0.5f, 0.5f});
  // A sprite of SVG art, kept sharp at every size it is drawn at.
  static std::shared_ptr<const Sprite> FromArt(std::string svgPath, TexturePtr texture, float pixelsPerUnit = 100.0f,
                                               Vector2 pivot = {0.5f, 0.5f});

  Rect PixelRect() const;
  Vector2 WorldSize() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
