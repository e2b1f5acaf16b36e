#pragma once
#include "engine/math/Color.hpp"
#include "engine/render/RenderComponent.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// Draws a sprite at its object's transform, tinted by `color`.
class SpriteRenderer : public RenderComponent {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  BlendMode blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }

  void Collect(Renderer& renderer) override;
  // The item Collect submits (none without a sprite), for tests and effects.
  std::optional<RenderItem> BuildItem() const;

 private:
  SpritePtr sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
