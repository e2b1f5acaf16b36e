/*
 * Draws transformed art onto a target by walking the target's rows and mapping each pixel back
 * into the art. Both public blends end in BlendRows and differ only in how the span blender is
 * picked. For each row, BlendRows solves for the pixels that reach the art and, within them, the
 * run whose four texels are all inside. That run goes to the chosen span blender without bounds
 * checks, and the pixels on either side go one by one through BlendAtEdge.
 */
#include "engine/render/TurnedBlend.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/render/TurnedSpan.hpp"

namespace engine {
namespace {

using SpanBlender = void (*)(const TurnedSpan&);

// A fixed-point row of the transform applied to a pixel centre, rounded as pixman rounds it.
std::int64_t Apply(const std::int32_t row[3], std::int64_t x, std::int64_t y) {
  // A 16.16 factor times a 16.16 coordinate has 32 fraction bits, so the translation is scaled by
  // 65536 to match before the sum is rounded back to 16.
  const std::int64_t full = static_cast<std::int64_t>(row[0]) * x + static_cast<std::int64_t>(row[1]) * y +
                            static_cast<std::int64_t>(row[2]) * 65536;
  return (full + 0x8000) >> 16;
}

// Plain division truncates toward zero, which would misplace run ends for negative values:
// FloorDiv(-7, 2) is -(8 / 2) = -4, not -3.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pixels i in [0, n) of a row where lo <= f0 + i * u < hi, with f linear in i.
struct Run {
  int begin = 0, end = 0;
  Run Within(const Run& other) const { return {std::max(begin, other.begin), std::min(end, other.end)}; }
  bool empty() const { return end <= begin; }
};

// Solves the inequality for i instead of testing pixels. With f0 = -5, u = 2, lo = 0, hi = 4 it
// gives begin 3 and end 5, where f is 1 and 3.
Run Where(std::int64_t f0, std::int64_t u, std::int64_t lo, std::int64_t hi, int n) {
  std::int64_t begin = 0, end = n;
  if (u > 0) {
    begin = -FloorDiv(f0 - lo, u);  // the ceiling of (lo - f0) / u
    end = -FloorDiv(f0 - hi, u);
  } else if (u < 0) {
    // A falling f enters below hi and leaves below lo, so the bounds swap roles: f0 = 10, u = -3,
    // lo = 0, hi = 8 gives [1, 4), where f is 7, 4 and 1.
    begin = FloorDiv(f0 - hi, -u) + 1;
    end = FloorDiv(f0 - lo, -u) + 1;
  } else if (f0 < lo || f0 >= hi) {
    end = 0;
  }
  // Clamping in 64 bits comes before narrowing, since a small u can put a bound far outside int.
  // The result may have begin past end, which Run counts as empty.
  const auto clamp = [n](std::int64_t i) { return static_cast<int>(std::clamp<std::int64_t>(i, 0, n)); };
  return {clamp(begin), clamp(end)};
}

// A pixel whose texels may lie past the art's edge, where they read clear.
void BlendAtEdge(const PremultipliedArt& art, std::int32_t fx, std::int32_t fy, std::uint8_t alpha,
                 std::uint32_t readAlpha, std::uint32_t* out) {
  // The shift rounds down for negative positions too, so half a texel left of the art gives x0 =
  // -1: that column reads clear and x0 + 1 is the art's first.
  const int w = art.width, h = art.height, x0 = fx >> 16, y0 = fy >> 16;
  const auto texel = [&art, w, h](int x, int y) -> std::uint32_t {
    return x >= 0 && x < w && y >= 0 && y < h ? art.pixels[static_cast<std::size_t>(y) * w + x] : 0u;
  };
  turned::Blend(texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx, fy, alpha, readAlpha,
                out);
}

SpanBlender BlenderFor(TurnedBlendPath path) {
  switch (path) {
#if defined(__SSE2__)
    case TurnedBlendPath::Sse2: return BlendSpanSse2;
#endif
#if defined(__x86_64__) || defined(__i386__)
    case TurnedBlendPath::Avx2: return BlendSpanAvx2;
#endif
    default: return BlendSpanPortable;
  }
}

// Tried from widest to narrowest, so the first path that runs is the one to take.
TurnedBlendPath Widest() {
  for (TurnedBlendPath path : {TurnedBlendPath::Avx2, TurnedBlendPath::Sse2})
    if (TurnedBlendPathRuns(path)) return path;
  return TurnedBlendPath::Portable;
}

void BlendRows(SpanBlender blendSpan, const PremultipliedArt& art, const FixedAffine& back, std::uint8_t alpha,
               const PixelTarget& target, int left, int top, int right, int bottom) {
  const int w = art.width, h = art.height;
  if (!art.pixels || !target.pixels || w <= 0 || h <= 0 || right <= left || bottom <= top) return;
  const std::uint32_t readAlpha = target.keepsAlpha ? 0 : 0xFF000000u;
  // One pixel to the right adds exactly these to fx and fy, because the step is a whole multiple
  // of Apply's rounding unit. Stepping along a row therefore matches applying the transform at
  // each pixel.
  const std::int32_t ux = back.m[0][0], uy = back.m[1][0];
  const int n = right - left;
  constexpr std::int64_t kTexel = 1 << 16;
  for (int y = top; y < bottom; ++y) {
    const std::int64_t cx = (static_cast<std::int64_t>(left) << 16) + 0x8000;
    const std::int64_t cy = (static_cast<std::int64_t>(y) << 16) + 0x8000;
    // The first pixel's top-left texel and the distance past it, in 16.16.
    const std::int64_t fx = Apply(back.m[0], cx, cy) - 0x8000, fy = Apply(back.m[1], cx, cy) - 0x8000;
    // Straight to the pixels some texel reaches, and among them those whose
    // four texels are all inside, which the wide loop takes unchecked.
    const Run reach = Where(fx, ux, -kTexel, w * kTexel, n).Within(Where(fy, uy, -kTexel, h * kTexel, n));
    if (reach.empty()) continue;
    Run inside = Where(fx, ux, 0, (w - 1) * kTexel, n).Within(Where(fy, uy, 0, (h - 1) * kTexel, n)).Within(reach);
    // Collapsing an empty run to the end of reach lets the first edge loop cover the whole row and
    // the last one nothing. Left as it was, the two loops could overlap and blend pixels twice.
    if (inside.empty()) inside = {reach.end, reach.end};
    // The stride counts bytes, so the row is found through a byte pointer, and left is added in
    // whole pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.stride) + left;
    // Computed in 64 bits; the narrowing fits for pixels in reach, whose positions lie between -1
    // and the art's size in texels.
    const auto at = [&](int i, std::int64_t f, std::int32_t u) { return static_cast<std::int32_t>(f + std::int64_t{i} * u); };
    for (int i = reach.begin; i < inside.begin; ++i) BlendAtEdge(art, at(i, fx, ux), at(i, fy, uy), alpha, readAlpha, row + i);
    if (!inside.empty()) {
      blendSpan({art.pixels, w, row + inside.begin, inside.end - inside.begin, at(inside.begin, fx, ux),
                 at(inside.begin, fy, uy), ux, uy, alpha, readAlpha});
    }
    for (int i = inside.end; i < reach.end; ++i) BlendAtEdge(art, at(i, fx, ux), at(i, fy, uy), alpha, readAlpha, row + i);
  }
}

}  // namespace

// Reads p[w + 1] unchecked, so each sample must start at least one texel before the last column
// and row, as the inside run in BlendRows ensures.
void BlendSpanPortable(const TurnedSpan& span) {
  // Unsigned, so that the step past the span's last pixel wraps instead of overflowing; inside it all are positive.
  std::uint32_t fx = static_cast<std::uint32_t>(span.fx), fy = static_cast<std::uint32_t>(span.fy);
  const int w = span.artWidth;
  for (int i = 0; i < span.count; ++i, fx += static_cast<std::uint32_t>(span.ux), fy += static_cast<std::uint32_t>(span.uy)) {
    const std::uint32_t* p = span.texels + static_cast<std::size_t>(fy >> 16) * w + (fx >> 16);
    turned::Blend(p[0], p[1], p[w], p[w + 1], static_cast<std::int32_t>(fx), static_cast<std::int32_t>(fy), span.alpha,
                  span.readAlpha, span.out + i);
  }
}

bool TurnedBlendPathRuns(TurnedBlendPath path) {
  switch (path) {
    case TurnedBlendPath::Portable: return true;
    case TurnedBlendPath::Sse2:
#if defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case TurnedBlendPath::Avx2:
#if defined(__x86_64__) || defined(__i386__)
      // Asked at run time, because the AVX2 code is compiled into x86 builds whatever CPU they end
      // up on.
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
  }
  return false;
}

void BlendTurnedAlong(TurnedBlendPath path, const PremultipliedArt& art, const FixedAffine& back, std::uint8_t alpha,
                      const PixelTarget& target, int left, int top, int right, int bottom) {
  BlendRows(BlenderFor(path), art, back, alpha, target, left, top, right, bottom);
}

void BlendTurned(const PremultipliedArt& art, const FixedAffine& back, std::uint8_t alpha, const PixelTarget& target,
                 int left, int top, int right, int bottom) {
  // Chosen on the first call and kept, so later calls skip the CPU query.
  static const SpanBlender widest = BlenderFor(Widest());
  BlendRows(widest, art, back, alpha, target, left, top, right, bottom);
}

}  // namespace engine
