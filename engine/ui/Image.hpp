#pragma once
#include <functional>
#include <string>

#include "engine/math/Vector2.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// A sprite (or a plain colour) in a rect: stretched, nine-sliced, or filled
// radially over 360° from an edge in either direction.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class Origin360 { Bottom, Right, Top, Left };
  // Alpha of the sprite at a texture coordinate (0..1 both ways).
  using AlphaSampler = std::function<float(Vector2 uv)>;

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }

  Type type = Type::Simple;
  // Sliced: the sprite's edges in canvas units that stay unstretched.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  // How much of the sprite, from each edge, those borders show.
  float sliceUv = 0.25f;
  Origin360 fillOrigin = Origin360::Bottom;
  bool fillClockwise = true;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // Touches on pixels whose alpha is below this pass through (0: every pixel
  // of the rect takes them).
  float alphaHitTestMinimumThreshold = 0;
  void SetAlphaSampler(AlphaSampler sampler) { alphaSampler_ = std::move(sampler); }
  // Where images without a sampler of their own read their sprite's alpha
  // (the renderer's textures); none: every pixel takes hits.
  using SpriteAlphaSource = std::function<float(const std::string& sprite, Vector2 uv)>;
  static void SetSpriteAlphaSource(SpriteAlphaSource source);

  bool IsRaycastLocationValid(Vector2 localPoint) const override;
  void Paint(UiPainter& painter) const override;

  // The filled outline for the radial fill, as a fan around the centre, in
  // local coordinates (relative to the pivot); empty when nothing is filled.
  std::vector<Vector2> RadialFan(const Rect& local) const;

 private:
  std::string sprite_;
  float fillAmount_ = 1;
  AlphaSampler alphaSampler_;
};

}  // namespace engine
