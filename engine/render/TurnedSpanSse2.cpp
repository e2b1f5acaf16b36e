#include "engine/render/TurnedSpan.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstddef>

namespace engine {
namespace {

// x / 255 rounded, in 16-bit lanes, for x up to 255 * 255: the quotient of turned::Times.
inline __m128i Div255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(0x80)), _mm_set1_epi16(0x0101));
}

// One pixel's sample in 32-bit lanes, a channel each: its texels weighted down
// the columns, then across. `weightY` holds (128 - dy, dy) pairs and `dx` the
// distance across for each of the four pixels of a step; kLane picks this one.
template <int kLane>
inline __m128i Sample(const std::uint32_t* p, int w, __m128i weightY, __m128i dx) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + w)), zero);
  const __m128i wy = _mm_shuffle_epi32(weightY, _MM_SHUFFLE(kLane, kLane, kLane, kLane));
  const __m128i left = _mm_madd_epi16(_mm_unpacklo_epi16(top, bottom), wy);
  const __m128i right = _mm_madd_epi16(_mm_unpackhi_epi16(top, bottom), wy);
  // left * 128 + (right - left) * dx: the difference fits the low 16 bits of
  // its lane and dx's upper half is zero, so madd multiplies it exactly.
  const __m128i dxs = _mm_shuffle_epi32(dx, _MM_SHUFFLE(kLane, kLane, kLane, kLane));
  const __m128i across = _mm_add_epi32(_mm_slli_epi32(left, 7), _mm_madd_epi16(_mm_sub_epi32(right, left), dxs));
  return _mm_srli_epi32(across, 14);
}

// Both 16-bit halves of each 32-bit lane set to its alpha.
inline __m128i AlphaOf(__m128i pixels16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

}  // namespace

void BlendSpanSse2(const TurnedSpan& span) {
  const int w = span.artWidth;
  const __m128i zero = _mm_setzero_si128(), all = _mm_set1_epi32(-1);
  const __m128i mask7 = _mm_set1_epi32(0x7F), c128 = _mm_set1_epi32(128), c255 = _mm_set1_epi16(255);
  const __m128i alpha = _mm_set1_epi16(span.alpha), readAlpha = _mm_set1_epi32(static_cast<int>(span.readAlpha));
  const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF);
  // Unsigned, so that the step past the span's last pixel wraps instead of overflowing; inside it all are positive.
  std::uint32_t fx = static_cast<std::uint32_t>(span.fx), fy = static_cast<std::uint32_t>(span.fy);
  const std::uint32_t ux = static_cast<std::uint32_t>(span.ux), uy = static_cast<std::uint32_t>(span.uy);
  const auto lanes = [](std::uint32_t f, std::uint32_t u) {
    return _mm_set_epi32(static_cast<int>(f + 3 * u), static_cast<int>(f + 2 * u), static_cast<int>(f + u),
                         static_cast<int>(f));
  };
  __m128i fxv = lanes(fx, ux), fyv = lanes(fy, uy);
  const __m128i stepX = _mm_set1_epi32(static_cast<int>(4 * ux)), stepY = _mm_set1_epi32(static_cast<int>(4 * uy));
  const auto next = [&]() {
    const std::uint32_t* p = span.texels + static_cast<std::size_t>(fy >> 16) * w + (fx >> 16);
    fx += ux, fy += uy;
    return p;
  };
  int i = 0;
  for (; i + 4 <= span.count; i += 4, fxv = _mm_add_epi32(fxv, stepX), fyv = _mm_add_epi32(fyv, stepY)) {
    const __m128i dx = _mm_and_si128(_mm_srli_epi32(fxv, 9), mask7);
    const __m128i dy = _mm_and_si128(_mm_srli_epi32(fyv, 9), mask7);
    const __m128i weightY = _mm_or_si128(_mm_slli_epi32(dy, 16), _mm_sub_epi32(c128, dy));
    const std::uint32_t *p0 = next(), *p1 = next(), *p2 = next(), *p3 = next();
    __m128i s01 = _mm_packs_epi32(Sample<0>(p0, w, weightY, dx), Sample<1>(p1, w, weightY, dx));
    __m128i s23 = _mm_packs_epi32(Sample<2>(p2, w, weightY, dx), Sample<3>(p3, w, weightY, dx));
    if (span.alpha != 255) {
      s01 = Div255(_mm_mullo_epi16(s01, alpha));
      s23 = Div255(_mm_mullo_epi16(s23, alpha));
    }
    const __m128i s = _mm_packus_epi16(s01, s23);
    const __m128i clear = _mm_cmpeq_epi32(s, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    auto* out = reinterpret_cast<__m128i*>(span.out + i);
    // Opaque samples cover the target: no need to read it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(s, colourBits), all)) == 0xFFFF) {
      _mm_storeu_si128(out, s);
      continue;
    }
    const __m128i target = _mm_loadu_si128(out), under = _mm_or_si128(target, readAlpha);
    const __m128i r01 = _mm_add_epi16(
        Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), _mm_sub_epi16(c255, AlphaOf(s01)))), s01);
    const __m128i r23 = _mm_add_epi16(
        Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), _mm_sub_epi16(c255, AlphaOf(s23)))), s23);
    // A clear sample leaves its pixel as it was, as the one-pixel blend does.
    const __m128i blended = _mm_packus_epi16(r01, r23);
    _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(clear, target), _mm_andnot_si128(clear, blended)));
  }
  for (; i < span.count; ++i) {
    const std::int32_t x = static_cast<std::int32_t>(fx), y = static_cast<std::int32_t>(fy);
    const std::uint32_t* p = next();
    turned::Blend(p[0], p[1], p[w], p[w + 1], x, y, span.alpha, span.readAlpha, span.out + i);
  }
}

}  // namespace engine

#endif
