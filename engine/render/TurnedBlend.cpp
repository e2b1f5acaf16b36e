#include "engine/render/TurnedBlend.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

#if !defined(__SSE2__)
// The four texels around a sample, weighted by its distance to each in
// 128ths (as pixman weighs them), two channels at a time in 64 bits.
inline std::uint32_t Interpolate(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br, int distx,
                                 int disty) {
  const std::uint64_t dx = static_cast<std::uint64_t>(distx) << 1, dy = static_cast<std::uint64_t>(disty) << 1;
  const std::uint64_t wBr = dx * dy, wTr = dx * (256 - dy), wBl = (256 - dx) * dy, wTl = (256 - dx) * (256 - dy);
  constexpr std::uint64_t kAlphaBlue = 0xFF0000FFu;
  std::uint64_t f = (tl & kAlphaBlue) * wTl + (tr & kAlphaBlue) * wTr + (bl & kAlphaBlue) * wBl + (br & kAlphaBlue) * wBr;
  std::uint64_t r = f & 0x0000FF0000FF0000ull;
  const auto redGreen = [](std::uint64_t p) { return ((p << 16) & 0x000000FF00000000ull) | (p & 0x0000FF00ull); };
  f = redGreen(tl) * wTl + redGreen(tr) * wTr + redGreen(bl) * wBl + redGreen(br) * wBr;
  r |= ((f >> 16) & 0x000000FF00000000ull) | (f & 0xFF000000ull);
  return static_cast<std::uint32_t>(r >> 16);
}
#endif

#if defined(__SSE2__)
// The same sum in 16-bit lanes: first down each column, then across, with
// the 7-bit weights themselves (pixman doubles them and drops two more bits
// at the end, which gives the same quotient), so nothing overflows.
inline std::uint32_t InterpolateRows(__m128i top, __m128i bottom, int distx, int disty) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i t = _mm_unpacklo_epi8(top, zero), b = _mm_unpacklo_epi8(bottom, zero);  // left 4, right 4
  const __m128i column = _mm_add_epi16(_mm_mullo_epi16(t, _mm_set1_epi16(static_cast<short>(128 - disty))),
                                       _mm_mullo_epi16(b, _mm_set1_epi16(static_cast<short>(disty))));
  const __m128i pairs = _mm_unpacklo_epi16(column, _mm_srli_si128(column, 8));  // left, right per channel
  const __m128i across = _mm_madd_epi16(pairs, _mm_set1_epi32((distx << 16) | (128 - distx)));
  const __m128i bytes = _mm_srli_epi32(across, 14);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(bytes, zero), zero)));
}
#endif

// Each channel times a / 255, rounded.
inline std::uint32_t Times(std::uint32_t x, std::uint32_t a) {
  std::uint32_t rb = (x & 0x00FF00FFu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((x >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

// Channel by channel, saturating at 255.
inline std::uint32_t AddSaturated(std::uint32_t x, std::uint32_t y) {
  std::uint32_t rb = (x & 0x00FF00FFu) + (y & 0x00FF00FFu);
  rb = (rb | (0x01000100u - ((rb >> 8) & 0x00010001u))) & 0x00FF00FFu;
  std::uint32_t ag = ((x >> 8) & 0x00FF00FFu) + ((y >> 8) & 0x00FF00FFu);
  ag = (ag | (0x01000100u - ((ag >> 8) & 0x00010001u))) & 0x00FF00FFu;
  return rb | ag << 8;
}

// A fixed-point row of the transform applied to a pixel centre, rounded as pixman rounds it.
inline std::int64_t Apply(const std::int32_t row[3], std::int64_t x, std::int64_t y) {
  const std::int64_t full = static_cast<std::int64_t>(row[0]) * x + static_cast<std::int64_t>(row[1]) * y +
                            static_cast<std::int64_t>(row[2]) * 65536;
  return (full + 0x8000) >> 16;
}

}  // namespace

void BlendTurned(const PremultipliedArt& art, const FixedAffine& back, std::uint8_t alpha, const PixelTarget& target,
                 int left, int top, int right, int bottom) {
  const int w = art.width, h = art.height;
  if (!art.pixels || !target.pixels || w <= 0 || h <= 0 || right <= left || bottom <= top) return;
  const std::uint32_t* texels = art.pixels;
  const auto texel = [texels, w, h](int x, int y) -> std::uint32_t {
    return x >= 0 && x < w && y >= 0 && y < h ? texels[static_cast<std::size_t>(y) * w + x] : 0u;
  };
  // A window surface without alpha reads as opaque, as pixman reads it.
  const std::uint32_t readAlpha = target.keepsAlpha ? 0 : 0xFF000000u;
  const std::int32_t ux = back.m[0][0], uy = back.m[1][0];
  for (int y = top; y < bottom; ++y) {
    const std::int64_t cx = (static_cast<std::int64_t>(left) << 16) + 0x8000;
    const std::int64_t cy = (static_cast<std::int64_t>(y) << 16) + 0x8000;
    // The sample's top-left texel and the distance past it, in 16.16.
    auto fx = static_cast<std::int32_t>(Apply(back.m[0], cx, cy) - 0x8000);
    auto fy = static_cast<std::int32_t>(Apply(back.m[1], cx, cy) - 0x8000);
    auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.stride) + left;
    for (int x = left; x < right; ++x, fx += ux, fy += uy, ++out) {
      const int x0 = fx >> 16, y0 = fy >> 16;
      if (x0 < -1 || x0 >= w || y0 < -1 || y0 >= h) continue;  // no texel reaches here
      const int distx = (fx >> 9) & 0x7F, disty = (fy >> 9) & 0x7F;
      std::uint32_t s;
#if defined(__SSE2__)
      if (x0 >= 0 && x0 + 1 < w && y0 >= 0 && y0 + 1 < h) {
        const std::uint32_t* p = texels + static_cast<std::size_t>(y0) * w + x0;
        const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + w));
        // The art's clear parts cost no blend.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(top, bottom), _mm_setzero_si128())) == 0xFFFF) continue;
        s = InterpolateRows(top, bottom, distx, disty);
      } else {
        const std::uint32_t tl = texel(x0, y0), tr = texel(x0 + 1, y0), bl = texel(x0, y0 + 1), br = texel(x0 + 1, y0 + 1);
        if ((tl | tr | bl | br) == 0) continue;
        s = InterpolateRows(_mm_set_epi32(0, 0, static_cast<int>(tr), static_cast<int>(tl)),
                            _mm_set_epi32(0, 0, static_cast<int>(br), static_cast<int>(bl)), distx, disty);
      }
#else
      std::uint32_t tl, tr, bl, br;
      if (x0 >= 0 && x0 + 1 < w && y0 >= 0 && y0 + 1 < h) {
        const std::uint32_t* p = texels + static_cast<std::size_t>(y0) * w + x0;
        tl = p[0], tr = p[1], bl = p[w], br = p[w + 1];
      } else {
        tl = texel(x0, y0), tr = texel(x0 + 1, y0), bl = texel(x0, y0 + 1), br = texel(x0 + 1, y0 + 1);
      }
      if ((tl | tr | bl | br) == 0) continue;  // the art's clear corners cost no blend
      s = Interpolate(tl, tr, bl, br, distx, disty);
#endif
      if (alpha != 255) s = Times(s, alpha);
      const std::uint32_t sa = s >> 24;
      if (sa == 0xFF) {
        *out = s;
      } else if (s != 0) {
        *out = AddSaturated(Times(*out | readAlpha, 255 - sa), s);
      }
    }
  }
}

}  // namespace engine
