#include "app/themes/BallSurfaceShader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/ShaderMath.hpp"
#include "engine/render/Texture.hpp"

namespace app {
namespace {

using engine::Color;
using engine::Vector2;

constexpr const char* kGrass = "_GrassManualAnim";
constexpr const char* kGlow = "_InnerOutlineGlow";
constexpr const char* kRimAlpha = "_InnerOutlineAlpha";
constexpr const char* kShine = "_ShineLocation";
constexpr const char* kTolerance = "_ColorChangeTolerance";

// The lava tween runs the glow up to this; the shader shows it as 0..1.
constexpr float kGlowFull = 250.0f;
// How far, in parts of the texture's width, the outermost fur or grass leans at full sway.
constexpr float kSwayReach = 0.035f;
// Where the shine band rests off the ball: past its top right, and before its bottom left.
constexpr float kShineOffTop = 1.0f;
constexpr float kShineOffBottom = 0.0f;

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Color Clamped(const Color& c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), c.a};
}

// Distance from the art's centre, 1 at the ball's edge.
float Radius(Vector2 uv) {
  const float dx = uv.x - 0.5f, dy = uv.y - 0.5f;
  return std::sqrt(dx * dx + dy * dy) * 2.0f;
}


// The same diagonal band as the standard shader's, so shines look alike.
float ShineBand(Vector2 uv, float at, float width) {
  const float along = (uv.x + (1.0f - uv.y)) * 0.5f;
  const float band = std::max(0.0f, 1.0f - std::abs(along - at) / width);
  return band * band;
}

// The properties, read once per bake: the shader runs for every texel, and a
// property lookup per texel would cost more than the effect itself.
struct Inputs {
  std::uint64_t version = 0;
  float sway = 0, glow = 0, rimAlpha = 0, shineAt = 0, tolerance = 0;
  bool shine = false;

  void Refresh(const engine::Material& m) {
    if (version == m.version()) return;
    version = m.version();
    sway = std::clamp(m.GetFloat(kGrass), -1.0f, 1.0f);
    glow = std::clamp(m.GetFloat(kGlow) / kGlowFull, 0.0f, 1.0f);
    rimAlpha = std::clamp(m.GetFloat(kRimAlpha), 0.0f, 1.0f);
    shine = m.HasFloat(kShine);
    shineAt = m.GetFloat(kShine);
    tolerance = std::clamp(m.GetFloat(kTolerance), 0.0f, 1.0f);
  }
};

// Fur (all round) or grass (the upper half) leans sideways: the texel shows
// the art from a little to its side, more the further out it is. Only
// texels with art are shaded, so the lean stays inside the ball's outline.
// The lean only moves texels along their row, so the whole texture is made in
// one go: each row copied whole, then only the texels that lean (the rim's)
// copied again from their source. Which texels lean and how far out they sit
// is the same every frame and is worked out once per picture. Texels are copied,
// never mixed, so the bake keeps its art's format: premultiplied art, as
// rasterised, bakes premultiplied and is drawn from its own pixels.
class SwayBaker {
 public:
  explicit SwayBaker(bool allRound) : allRound_(allRound) {}

  void operator()(const engine::Material& m, const engine::Texture& art, std::vector<std::uint32_t>& out) {
    inputs_.Refresh(m);
    const int w = art.width(), h = art.height();
    const std::vector<std::uint32_t>& source = art.pixels();
    if (art.id() != artId_ || art.version() != artVersion_ || w != width_ || h != height_) Weigh(art);
    // Clear texels bake clear in either format, whatever colour bits they
    // carry; art whose clear texels are all zero (as rasterised) is copied whole.
    if (clearIsZero_) {
      std::copy(source.begin(), source.end(), out.begin());
    } else {
      for (std::size_t i = 0; i < source.size(); ++i) out[i] = (source[i] >> 24) != 0 ? source[i] : 0;
    }
    if (inputs_.sway == 0) return;
    const float lean = inputs_.sway * kSwayReach;
    const float* weight = weights_.data();
    for (int y = 0; y < h; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * w;
      const float v = (y + 0.5f) / h;
      const std::size_t fromRow = static_cast<std::size_t>(std::clamp(static_cast<int>(v * h), 0, h - 1)) * w;
      const auto from = [&](int x, float weight) {
        return source[fromRow + std::clamp(static_cast<int>((across_[x] - lean * weight) * w), 0, w - 1)];
      };
      for (std::size_t k = rowRuns_[y]; k < rowRuns_[y + 1]; ++k) {
        int x = runs_[k].begin;
        const int end = runs_[k].end;
        // Eight at a time, a count the compiler turns into vector lanes whole.
        for (; x + 8 <= end; x += 8, weight += 8) {
          std::uint32_t texels[8];
          for (int j = 0; j < 8; ++j) texels[j] = from(x + j, weight[j]);
          std::copy(texels, texels + 8, out.begin() + static_cast<std::ptrdiff_t>(row + x));
        }
        for (; x < end; ++x) out[row + x] = from(x, *weight++);
      }
    }
  }

 private:
  // Texels [begin, end) of a row that lean.
  struct Run {
    int begin, end;
  };

  // Only texels with art lean, so the runs follow the art's outline and are
  // made again when the art changes, which a sway does not do.
  void Weigh(const engine::Texture& art) {
    const int w = art.width(), h = art.height();
    artId_ = art.id(), artVersion_ = art.version(), width_ = w, height_ = h;
    weights_.clear();
    runs_.clear();
    rowRuns_.assign(1, 0);
    across_.resize(w);
    for (int x = 0; x < w; ++x) across_[x] = (x + 0.5f) / w;
    clearIsZero_ = std::all_of(art.pixels().begin(), art.pixels().end(),
                               [](std::uint32_t texel) { return (texel >> 24) != 0 || texel == 0; });
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        const Vector2 uv{(x + 0.5f) / w, (y + 0.5f) / h};
        float weight = engine::Smoothstep(0.55f, 1.0f, Radius(uv));
        if (!allRound_) weight *= engine::Smoothstep(0.6f, 0.15f, uv.y);
        if (weight <= 0 || (art.pixels()[i] >> 24) == 0) continue;
        weights_.push_back(weight);
        if (runs_.size() > rowRuns_.back() && runs_.back().end == x) {
          ++runs_.back().end;
        } else {
          runs_.push_back({x, x + 1});
        }
      }
      rowRuns_.push_back(runs_.size());
    }
  }

  Inputs inputs_;
  bool allRound_;
  std::uint64_t artId_ = 0, artVersion_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<float> weights_;  // of each leaning texel, run by run
  std::vector<Run> runs_;
  std::vector<std::size_t> rowRuns_;  // row y's runs are runs_[rowRuns_[y]] up to runs_[rowRuns_[y + 1]]
  std::vector<float> across_;         // each column's centre, 0..1 across the art
  bool clearIsZero_ = false;
};

// The cracks (the reddest texels) and the rim light up with the glow.
Color LavaGlow(const Inputs& in, Color c, Vector2 uv) {
  if (in.glow <= 0) return c;
  const float crack = std::clamp((c.r - std::max(c.g, c.b)) * 2.5f - 0.3f, 0.0f, 1.0f);
  const float rim = engine::Smoothstep(0.62f, 0.98f, Radius(uv)) * 0.7f;
  c = Mix(c, Color(1.0f, 0.86f, 0.35f), crack * in.glow);
  c = Mix(c, Color(1.0f, 0.45f, 0.1f), rim * in.glow);
  return c;
}

// A bright copper outline fading in and out, then the moving shine.
Color Copper(const Inputs& in, Color c, Vector2 uv) {
  if (in.rimAlpha > 0) c = Mix(c, Color(1.0f, 0.8f, 0.56f), engine::Smoothstep(0.8f, 0.97f, Radius(uv)) * in.rimAlpha);
  if (in.shine) {
    const float light = ShineBand(uv, in.shineAt, 0.12f) * 0.8f;
    if (light > 0) c = Mix(c, Color::White(), light);
  }
  return c;
}

// The leaves drift from their green towards a warm yellow and a lighter tone.
Color CabbageDrift(const Inputs& in, Color c) {
  if (in.tolerance <= 0) return c;
  c = engine::ShiftHue(c, 0.11f * in.tolerance);
  const float lift = 0.12f * in.tolerance;
  return {c.r + (1 - c.r) * lift, c.g + (1 - c.g) * lift, c.b + (1 - c.b) * lift, c.a};
}

engine::MaterialShader ShaderFor(PurchaseName theme) {
  auto inputs = std::make_shared<Inputs>();
  switch (theme) {
    case PurchaseName::Ball_Lava:
      return [inputs](const engine::Material& m, Color texel, Vector2 uv) {
        inputs->Refresh(m);
        return Clamped(LavaGlow(*inputs, texel, uv));
      };
    case PurchaseName::Ball_Cooper:
      return [inputs](const engine::Material& m, Color texel, Vector2 uv) {
        inputs->Refresh(m);
        return Clamped(Copper(*inputs, texel, uv));
      };
    case PurchaseName::Ball_Cabbage:
      return [inputs](const engine::Material& m, Color texel, Vector2) {
        inputs->Refresh(m);
        return Clamped(CabbageDrift(*inputs, texel));
      };
    default:
      return {};
  }
}

}  // namespace

void ApplyBallSurfaceShader(engine::Material& material, PurchaseName theme) {
  switch (theme) {
    case PurchaseName::Ball_Soil:
    case PurchaseName::Ball_Fluffy:
      material.SetFloat(kGrass, 0);
      material.SetBaker(SwayBaker(theme == PurchaseName::Ball_Fluffy));
      return;
    case PurchaseName::Ball_Lava: material.SetFloat(kGlow, 0); break;
    case PurchaseName::Ball_Cooper:
      material.SetFloat(kRimAlpha, 0);
      material.SetFloat(kShine, kShineOffTop);
      break;
    case PurchaseName::Ball_Cabbage: material.SetFloat(kTolerance, 0); break;
    // The standard shader draws this shine band itself, texels off the band untouched.
    case PurchaseName::Ball_Honey: material.SetFloat(kShine, kShineOffBottom); return;
    default: return;
  }
  material.SetShader(ShaderFor(theme));
}

}  // namespace app
