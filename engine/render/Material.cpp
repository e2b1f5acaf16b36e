#include "engine/render/Material.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/ShaderMath.hpp"

namespace engine {
namespace {

const char* const kEffectProperties[] = {"_InnerOutlineGlow", "_ShineLocation", "_Brightness", "_HueShift"};

// Stores `value` under `property`; false when it was already there, so an
// unchanged value does not make the material look changed.
template <typename Map, typename Value>
bool Store(Map& map, const std::string& property, const Value& value) {
  auto [it, inserted] = map.try_emplace(property, value);
  if (inserted) return true;
  if (it->second == value) return false;
  it->second = value;
  return true;
}

}  // namespace

Material::Material(std::string name) : name_(std::move(name)) {}

void Material::SetMainTexture(TexturePtr texture) {
  mainTexture_ = std::move(texture);
  ++version_;
  // Without a picture nothing is shaded: the copies of the old one go with it.
  if (!mainTexture_) {
    baked_.reset();
    spare_ = {};
  }
}

void Material::SetFloat(const std::string& property, float value) {
  if (Store(floats_, property, value)) ++version_;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& property, const Color& value) {
  if (Store(colors_, property, value)) ++version_;
}

Color Material::GetColor(const std::string& property, Color fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

void Material::SetShader(MaterialShader shader) {
  shader_ = std::move(shader);
  baker_ = nullptr;
  customShader_ = static_cast<bool>(shader_);
  ++version_;
}

void Material::SetBaker(MaterialBaker baker) {
  baker_ = std::move(baker);
  shader_ = nullptr;
  customShader_ = static_cast<bool>(baker_);
  ++version_;
}

namespace {

// The standard shader's inputs, read once per bake rather than per texel.
struct StandardParams {
  float brightness;
  float hue;
  float glow;
  Color glowColor;
  bool shine;
  float shineAt;
  float shineWidth;
  float shineIntensity;
};

StandardParams ReadParams(const Material& m) {
  return {m.GetFloat("_Brightness", 1.0f),
          m.GetFloat("_HueShift", 0.0f),
          m.GetFloat("_InnerOutlineGlow", 0.0f),
          m.GetColor("_GlowColor", Color(1.0f, 0.95f, 0.6f, 1)),
          m.HasFloat("_ShineLocation"),
          m.GetFloat("_ShineLocation"),
          std::max(m.GetFloat("_ShineWidth", 0.12f), 0.001f),
          m.GetFloat("_ShineIntensity", 0.8f)};
}

Color Shade(const StandardParams& p, Color c, Vector2 uv) {
  c = {c.r * p.brightness, c.g * p.brightness, c.b * p.brightness, c.a};
  if (p.hue != 0) c = ShiftHue(c, p.hue);
  // Rim glow: strongest at the art's round edge, fading inwards.
  if (p.glow > 0) {
    const float dx = uv.x - 0.5f, dy = uv.y - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
    const float rim = std::min(Smoothstep(0.55f, 0.98f, r) * p.glow, 1.0f);
    const Color& g = p.glowColor;
    c = {c.r + (g.r - c.r) * rim, c.g + (g.g - c.g) * rim, c.b + (g.b - c.b) * rim, c.a};
  }
  // A diagonal band of light that moves with _ShineLocation.
  if (p.shine) {
    const float along = (uv.x + (1.0f - uv.y)) * 0.5f;  // 0 bottom left … 1 top right
    const float band = std::max(0.0f, 1.0f - std::abs(along - p.shineAt) / p.shineWidth);
    const float light = band * band * p.shineIntensity;
    c = {c.r + (1 - c.r) * light, c.g + (1 - c.g) * light, c.b + (1 - c.b) * light, c.a};
  }
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), c.a};
}

}  // namespace

Color Material::StandardShader(const Material& m, Color texel, Vector2 uv) { return Shade(ReadParams(m), texel, uv); }

bool Material::HasEffects() const {
  if (customShader_) return true;
  return std::any_of(std::begin(kEffectProperties), std::end(kEffectProperties),
                     [this](const char* p) { return HasFloat(p); });
}

TexturePtr Material::ShadedTexture() const {
  if (!mainTexture_ || !HasEffects()) return mainTexture_;
  if (baked_ && bakedVersion_ == version_ && bakedSourceVersion_ == mainTexture_->version()) return baked_;
  const int w = mainTexture_->width(), h = mainTexture_->height();
  // A swaying look is baked every frame: the last bake's buffer is filled
  // again rather than a fresh one mapped and faulted in each time, and not
  // cleared first, since every texel of it is written below.
  std::vector<std::uint32_t> pixels = std::move(spare_);
  pixels.resize(mainTexture_->pixels().size());
  if (baker_) {
    baker_(*this, *mainTexture_, pixels);
    return Keep(std::move(pixels));
  }
  const StandardParams params = ReadParams(*this);
  // The bake keeps its art's format, so texels left as they are need no conversion.
  const PixelFormat format = mainTexture_->format();
  // With only a shine band, texels away from the band stay as drawn.
  const bool bandOnly = !customShader_ && params.shine && params.brightness == 1.0f && params.hue == 0 &&
                        params.glow <= 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      const std::uint32_t texel = mainTexture_->pixels()[i];
      if ((texel >> 24) == 0) {  // nothing to light where there is no art
        pixels[i] = 0;
        continue;
      }
      const Vector2 uv{(x + 0.5f) / w, (y + 0.5f) / h};
      if (bandOnly && std::abs((uv.x + 1.0f - uv.y) * 0.5f - params.shineAt) >= params.shineWidth) {
        pixels[i] = texel;
        continue;
      }
      const Color in = Texture::Unpack(texel, format);
      pixels[i] = Texture::Pack(customShader_ ? shader_(*this, in, uv) : Shade(params, in, uv), format);
    }
  }
  return Keep(std::move(pixels));
}

TexturePtr Material::Keep(std::vector<std::uint32_t> pixels) const {
  const int w = mainTexture_->width(), h = mainTexture_->height();
  // A baker copies texels from its source, so the bake is in the source's format.
  const PixelFormat format = mainTexture_->format();
  if (!baked_ || baked_->width() != w || baked_->height() != h) {
    baked_ = std::make_shared<Texture>(w, h, std::move(pixels), format, name_ + ":shaded");
  } else {
    spare_ = baked_->ReplacePixels(std::move(pixels), format);
  }
  bakedVersion_ = version_;
  bakedSourceVersion_ = mainTexture_->version();
  return baked_;
}

}  // namespace engine
