#pragma once
#include <cstdint>

#include "engine/render/PixmanCompositor.hpp"

namespace engine {

// Premultiplied ARGB texels, `width` to a row.
struct PremultipliedArt {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

// From a target pixel back to the art, in 16.16 fixed point: texel x =
// m[0][0] * x + m[0][1] * y + m[0][2], texel y likewise from row 1 (pixman's
// affine transform, as PixmanCompositor builds it).
struct FixedAffine {
  std::int32_t m[2][3] = {{1 << 16, 0, 0}, {0, 1 << 16, 0}};
};

// Turned art "over" the target with bilinear filtering, texels past the art's
// edge transparent, times `alpha` (255: none) — what pixman composites for a
// transformed source, to its own rounding, but in one pass with the texel
// fetch inlined: pixman takes turned sources through its generic per-pixel
// fetchers, several times slower, and the tilting ball face is the largest
// draw of a floating frame. Only the target pixels in [left, right) x
// [top, bottom) are touched; the caller clips. Art up to 32767 texels a side
// (pixman's 16.16 coordinates hold no more).
void BlendTurned(const PremultipliedArt& art, const FixedAffine& back, std::uint8_t alpha, const PixelTarget& target,
                 int left, int top, int right, int bottom);

// The ways the blend can run; BlendTurned takes the widest this CPU has. All
// give the same pixels to the bit, so a phone without x86 vectors draws what
// a desktop draws.
enum class TurnedBlendPath { Portable, Sse2, Avx2 };

// Whether this build and CPU can run `path`.
bool TurnedBlendPathRuns(TurnedBlendPath path);

// BlendTurned along one chosen path (which must run here).
void BlendTurnedAlong(TurnedBlendPath path, const PremultipliedArt& art, const FixedAffine& back, std::uint8_t alpha,
                      const PixelTarget& target, int left, int top, int right, int bottom);

}  // namespace engine
