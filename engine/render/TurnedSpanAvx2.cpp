#include "engine/render/TurnedSpan.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstddef>

// Built for AVX2 function by function, so that the rest of the build stays
// fit for any x86 CPU; BlendTurned calls in only where the CPU has AVX2.
#define ORBALIS_AVX2 __attribute__((target("avx2")))

namespace engine {
namespace {

// x / 255 rounded, in 16-bit lanes, for x up to 255 * 255: the quotient of turned::Times.
ORBALIS_AVX2 inline __m256i Div255(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(0x80)), _mm256_set1_epi16(0x0101));
}

// Two pixels' samples, pixel a in the low half and b in the high half, in
// 32-bit lanes, a channel each, from their texels' pairs above and below:
// weighted down the columns, then across. `weightY` holds each of the step's
// eight pixels' (128 - dy, dy) pair and `dx` its distance across; kA and kB
// pick the two.
// The two texels at x and the two at y in one register, x's first.
inline __m128i TexelPairs(const std::uint32_t* x, const std::uint32_t* y) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(y)));
}

// Eight lanes of f + k * u, k = 0..7, wrapping as unsigned arithmetic does.
ORBALIS_AVX2 inline __m256i Lanes(std::uint32_t f, std::uint32_t u) {
  return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(f)),
                          _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(u)), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0)));
}

template <int kA, int kB>
ORBALIS_AVX2 inline __m256i SamplePair(__m128i topPairs, __m128i bottomPairs, __m256i weightY, __m256i dx) {
  const __m256i top = _mm256_cvtepu8_epi16(topPairs), bottom = _mm256_cvtepu8_epi16(bottomPairs);
  const __m256i pick = _mm256_set_epi32(kB, kB, kB, kB, kA, kA, kA, kA);
  const __m256i wy = _mm256_permutevar8x32_epi32(weightY, pick);
  const __m256i left = _mm256_madd_epi16(_mm256_unpacklo_epi16(top, bottom), wy);
  const __m256i right = _mm256_madd_epi16(_mm256_unpackhi_epi16(top, bottom), wy);
  // left * 128 + (right - left) * dx: the difference fits the low 16 bits of
  // its lane and dx's upper half is zero, so madd multiplies it exactly.
  const __m256i across = _mm256_add_epi32(
      _mm256_slli_epi32(left, 7),
      _mm256_madd_epi16(_mm256_sub_epi32(right, left), _mm256_permutevar8x32_epi32(dx, pick)));
  return _mm256_srli_epi32(across, 14);
}

// Both 16-bit halves of each 32-bit lane set to its alpha.
ORBALIS_AVX2 inline __m256i AlphaOf(__m256i pixels16) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// 16-bit channels of pixels [0 1 | 2 3] and [4 5 | 6 7] back to eight packed pixels in order.
ORBALIS_AVX2 inline __m256i Pack(__m256i low, __m256i high) {
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), _MM_SHUFFLE(3, 1, 2, 0));
}

}  // namespace

ORBALIS_AVX2 void BlendSpanAvx2(const TurnedSpan& span) {
  const int w = span.artWidth;
  const __m256i zero = _mm256_setzero_si256(), all = _mm256_set1_epi32(-1);
  const __m256i mask7 = _mm256_set1_epi32(0x7F), c128 = _mm256_set1_epi32(128), c255 = _mm256_set1_epi16(255);
  const __m256i alpha = _mm256_set1_epi16(span.alpha), readAlpha = _mm256_set1_epi32(static_cast<int>(span.readAlpha));
  const __m256i colourBits = _mm256_set1_epi32(0x00FFFFFF), width = _mm256_set1_epi32(w);
  // Unsigned, so that the step past the span's last pixel wraps instead of overflowing; inside it all are positive.
  std::uint32_t fx = static_cast<std::uint32_t>(span.fx), fy = static_cast<std::uint32_t>(span.fy);
  const std::uint32_t ux = static_cast<std::uint32_t>(span.ux), uy = static_cast<std::uint32_t>(span.uy);
  __m256i fxv = Lanes(fx, ux), fyv = Lanes(fy, uy);
  const __m256i stepX = _mm256_set1_epi32(static_cast<int>(8 * ux)), stepY = _mm256_set1_epi32(static_cast<int>(8 * uy));
  alignas(32) std::int32_t index[8];
  const __m256i iota = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  int i = 0;
  for (; i + 8 <= span.count; i += 8, fxv = _mm256_add_epi32(fxv, stepX), fyv = _mm256_add_epi32(fyv, stepY)) {
    const __m256i dx = _mm256_and_si256(_mm256_srli_epi32(fxv, 9), mask7);
    const __m256i dy = _mm256_and_si256(_mm256_srli_epi32(fyv, 9), mask7);
    const __m256i weightY = _mm256_or_si256(_mm256_slli_epi32(dy, 16), _mm256_sub_epi32(c128, dy));
    const __m256i x0 = _mm256_srli_epi32(fxv, 16), y0 = _mm256_srli_epi32(fyv, 16);
    const std::uint32_t* t = span.texels;
    __m256i s01, s45;
    // Art drawn near its own size, barely turned: the eight samples often sit
    // on one texel row, a texel apart, so that each pixel pair's texels are
    // one load (pixel k's pair starts where pixel k - 2's ends).
    const int first = _mm256_cvtsi256_si32(x0), firstRow = _mm256_cvtsi256_si32(y0);
    const __m256i inLine = _mm256_and_si256(
        _mm256_cmpeq_epi32(x0, _mm256_add_epi32(_mm256_set1_epi32(first), iota)),
        _mm256_cmpeq_epi32(y0, _mm256_set1_epi32(firstRow)));
    if (_mm256_movemask_epi8(inLine) == -1) {
      const std::uint32_t* p = t + static_cast<std::size_t>(firstRow) * w + first;
      // The nine texels above and below, all clear where the art is: no sums there.
      const __m256i above = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      const __m256i below = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + w));
      if (_mm256_testz_si256(_mm256_or_si256(above, below), _mm256_or_si256(above, below)) && (p[8] | p[8 + w]) == 0)
        continue;
      const auto at = [](const std::uint32_t* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
      s01 = _mm256_packs_epi32(SamplePair<0, 2>(at(p), at(p + w), weightY, dx),
                               SamplePair<1, 3>(at(p + 1), at(p + 1 + w), weightY, dx));
      s45 = _mm256_packs_epi32(SamplePair<4, 6>(at(p + 4), at(p + 4 + w), weightY, dx),
                               SamplePair<5, 7>(at(p + 5), at(p + 5 + w), weightY, dx));
    } else {
      _mm256_store_si256(reinterpret_cast<__m256i*>(index), _mm256_add_epi32(_mm256_mullo_epi32(y0, width), x0));
      const auto pairs = [t, &index](int a, int b, int down) {
        return TexelPairs(t + index[a] + down, t + index[b] + down);
      };
      s01 = _mm256_packs_epi32(SamplePair<0, 2>(pairs(0, 2, 0), pairs(0, 2, w), weightY, dx),
                               SamplePair<1, 3>(pairs(1, 3, 0), pairs(1, 3, w), weightY, dx));
      s45 = _mm256_packs_epi32(SamplePair<4, 6>(pairs(4, 6, 0), pairs(4, 6, w), weightY, dx),
                               SamplePair<5, 7>(pairs(5, 7, 0), pairs(5, 7, w), weightY, dx));
    }
    // [0 1 | 2 3] and [4 5 | 6 7] in 16-bit channels.
    const __m256i low = span.alpha != 255 ? Div255(_mm256_mullo_epi16(s01, alpha)) : s01;
    const __m256i high = span.alpha != 255 ? Div255(_mm256_mullo_epi16(s45, alpha)) : s45;
    const __m256i s = Pack(low, high);
    const __m256i clear = _mm256_cmpeq_epi32(s, zero);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    auto* out = reinterpret_cast<__m256i*>(span.out + i);
    // Opaque samples cover the target: no need to read it.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_or_si256(s, colourBits), all)) == -1) {
      _mm256_storeu_si256(out, s);
      continue;
    }
    const __m256i target = _mm256_loadu_si256(out), under = _mm256_or_si256(target, readAlpha);
    const __m256i underLow = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(under));
    const __m256i underHigh = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(under, 1));
    const __m256i blended =
        Pack(_mm256_add_epi16(Div255(_mm256_mullo_epi16(underLow, _mm256_sub_epi16(c255, AlphaOf(low)))), low),
             _mm256_add_epi16(Div255(_mm256_mullo_epi16(underHigh, _mm256_sub_epi16(c255, AlphaOf(high)))), high));
    // A clear sample leaves its pixel as it was, as the one-pixel blend does.
    _mm256_storeu_si256(out, _mm256_blendv_epi8(blended, target, clear));
  }
  fx += static_cast<std::uint32_t>(i) * ux, fy += static_cast<std::uint32_t>(i) * uy;
  for (; i < span.count; ++i, fx += ux, fy += uy) {
    const std::uint32_t* p = span.texels + static_cast<std::size_t>(fy >> 16) * w + (fx >> 16);
    turned::Blend(p[0], p[1], p[w], p[w + 1], static_cast<std::int32_t>(fx), static_cast<std::int32_t>(fy), span.alpha,
                  span.readAlpha, span.out + i);
  }
}

}  // namespace engine

#undef ORBALIS_AVX2

#endif
