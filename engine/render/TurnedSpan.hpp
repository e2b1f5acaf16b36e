#pragma once
#include <cstdint>

// The inner loop of the turned blend, one per instruction set, and the one
// pixel they all share, so that every path gives the same pixels to the bit.

namespace engine {

// A run of target pixels along one row whose four texels all lie inside the
// art: the fetch needs no bounds check.
struct TurnedSpan {
  const std::uint32_t* texels = nullptr;
  int artWidth = 0;
  std::uint32_t* out = nullptr;
  int count = 0;
  // The first pixel's top-left texel and its distance past it, in 16.16, and the step to the next pixel.
  std::int32_t fx = 0, fy = 0, ux = 0, uy = 0;
  std::uint8_t alpha = 255;
  // 0xFF000000 on a target without alpha, which reads as opaque; else 0.
  std::uint32_t readAlpha = 0;
};

void BlendSpanPortable(const TurnedSpan& span);
#if defined(__SSE2__)
void BlendSpanSse2(const TurnedSpan& span);
#endif
#if defined(__x86_64__) || defined(__i386__)
// Built for AVX2 whatever the build's own flags; only called where the CPU has it.
void BlendSpanAvx2(const TurnedSpan& span);
#endif

namespace turned {

// The four texels around a sample, weighted by its distance to each in
// 128ths (as pixman weighs them), two channels at a time in 64 bits: the sum
// divided by 128 * 128, which the vector paths reach in 16-bit lanes.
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

// One sample "over" one target pixel; a sample that comes out clear leaves the pixel as it was.
inline void Blend(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br, std::int32_t fx,
                  std::int32_t fy, std::uint8_t alpha, std::uint32_t readAlpha, std::uint32_t* out) {
  if ((tl | tr | bl | br) == 0) return;  // the art's clear parts cost no blend
  std::uint32_t s = Interpolate(tl, tr, bl, br, (fx >> 9) & 0x7F, (fy >> 9) & 0x7F);
  if (alpha != 255) s = Times(s, alpha);
  const std::uint32_t sa = s >> 24;
  if (sa == 0xFF) {
    *out = s;
  } else if (s != 0) {
    *out = AddSaturated(Times(*out | readAlpha, 255 - sa), s);
  }
}

}  // namespace turned
}  // namespace engine
