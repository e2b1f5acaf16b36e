#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class Material;

// A shader in software: the colour of one texel of the material's texture
// at `uv`, given the material's properties. It runs when the texture is
// baked (see Material::ShadedTexture), never per frame for an unchanged
// material.
using MaterialShader = std::function<Color(const Material& material, Color texel, Vector2 uv)>;

// A shader that makes the whole texture in one go, for an effect a call per
// texel would make dear (a lean that only moves texels about, redone every
// frame while it sways). `out` holds as many texels as `source`, left from
// an earlier bake: the baker writes every one of them, read in
// `source.format()`.
using MaterialBaker =
    std::function<void(const Material& material, const Texture& source, std::vector<std::uint32_t>& out)>;

// How a mesh or sprite surface looks: a texture, a tint, a blend mode and
// named float and colour properties that a shader turns into effects.
//
// The standard shader understands:
//   "_Color"              tint (also `color()`)
//   "_InnerOutlineGlow"   0..1+: glow along the rim of the art, in "_GlowColor"
//   "_ShineLocation"      -1..2: where a diagonal shine band crosses (0..1 on
//                          the art; outside it is off the art), with
//                          "_ShineWidth" (0.12) and "_ShineIntensity" (0.8)
//   "_Brightness"         multiplies the colour (1)
//   "_HueShift"           0..1 turn of the hue (colour drift)
class Material {
 public:
  explicit Material(std::string name = {});

  const std::string& name() const { return name_; }
  const TexturePtr& mainTexture() const { return mainTexture_; }
  // None lets go of the shaded copies as well.
  void SetMainTexture(TexturePtr texture);
  Color color() const { return GetColor("_Color", Color::White()); }
  void SetColor(const Color& color) { SetColor("_Color", color); }
  BlendMode blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }

  void SetFloat(const std::string& property, float value);
  float GetFloat(const std::string& property, float fallback = 0) const;
  bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
  void SetColor(const std::string& property, const Color& value);
  Color GetColor(const std::string& property, Color fallback = Color::White()) const;
  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }

  // Lit by the scene's DirectionalLight when drawn on a mesh: "_Specular"
  // (strength of the highlight, 0.5), "_Shininess" (its tightness, 24) and
  // "_SpecColor" (white) shape the highlight; the shader's bake is untouched.
  bool lit() const { return lit_; }
  void SetLit(bool lit) { lit_ = lit; }

  // Replaces the standard shader (and a baker set before).
  void SetShader(MaterialShader shader);
  // Replaces the standard shader (and a shader set before) with a whole-texture one.
  void SetBaker(MaterialBaker baker);
  static Color StandardShader(const Material& material, Color texel, Vector2 uv);

  // Bumped by every change that can change what the material looks like.
  std::uint64_t version() const { return version_; }
  // The main texture as the shader makes it look now (tint excluded: that is
  // applied per vertex). Without any effect property this is the main texture
  // itself; otherwise a baked copy, remade only when a property changed.
  TexturePtr ShadedTexture() const;

 private:
  bool HasEffects() const;
  // Makes `pixels` the baked texture of the current properties.
  TexturePtr Keep(std::vector<std::uint32_t> pixels) const;

  std::string name_;
  TexturePtr mainTexture_;
  BlendMode blend_ = BlendMode::Alpha;
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  MaterialShader shader_;
  MaterialBaker baker_;
  bool customShader_ = false;
  bool lit_ = false;
  std::uint64_t version_ = 1;
  mutable TexturePtr baked_;
  mutable std::vector<std::uint32_t> spare_;  // the bake before last's pixels
  mutable std::uint64_t bakedVersion_ = 0;
  mutable std::uint64_t bakedSourceVersion_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
