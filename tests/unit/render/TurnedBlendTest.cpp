#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/TurnedBlend.hpp"

namespace {

using engine::TurnedBlendPath;

constexpr int kArtW = 23, kArtH = 17, kSide = 64;

// Premultiplied art with every kind of texel scattered: clear, faint, half and opaque.
std::vector<std::uint32_t> Busy() {
  std::vector<std::uint32_t> art(kArtW * kArtH);
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) {
      const std::uint32_t a = (x * 37 + y * 91) % 5 == 0 ? 0 : ((x * 53 + y * 29) % 4 == 0 ? 255 : (x * 11 + y * 7) % 256);
      const auto c = [a](int v) { return static_cast<std::uint32_t>(v % 256) * a / 255; };
      art[y * kArtW + x] = a << 24 | c(x * 41) << 16 | c(y * 67) << 8 | c(x * y * 13);
    }
  }
  return art;
}

// As the ball's face is: an opaque middle, a soft rim and clear corners, so
// that whole runs of samples come out opaque, mixed or clear.
std::vector<std::uint32_t> Disc() {
  std::vector<std::uint32_t> art(kArtW * kArtH);
  for (int y = 0; y < kArtH; ++y) {
    for (int x = 0; x < kArtW; ++x) {
      const double d = std::hypot((x + 0.5 - kArtW / 2.0) / kArtW, (y + 0.5 - kArtH / 2.0) / kArtH) * 2;
      const auto a = static_cast<std::uint32_t>(std::lround(std::clamp((1 - d) * 4, 0.0, 1.0) * 255));
      const auto c = [a](int v) { return static_cast<std::uint32_t>(v % 256) * a / 255; };
      art[y * kArtW + x] = a << 24 | c(x * 11) << 16 | c(200 - y * 9) << 8 | c(90);
    }
  }
  return art;
}

// A busy background so that every blend shows.
std::vector<std::uint32_t> Background(int width, bool keepsAlpha) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * kSide);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (keepsAlpha ? 0xFF000000u : 0x3C000000u) | static_cast<std::uint32_t>(i * 2654435761u) >> 8;
  return pixels;
}

int WorstChannel(std::uint32_t a, std::uint32_t b, bool withAlpha) {
  int worst = 0;
  for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

std::vector<TurnedBlendPath> PathsHere() {
  std::vector<TurnedBlendPath> paths;
  for (TurnedBlendPath path : {TurnedBlendPath::Portable, TurnedBlendPath::Sse2, TurnedBlendPath::Avx2})
    if (engine::TurnedBlendPathRuns(path)) paths.push_back(path);
  return paths;
}

std::string Name(TurnedBlendPath path) {
  switch (path) {
    case TurnedBlendPath::Portable: return "portable";
    case TurnedBlendPath::Sse2: return "SSE2";
    case TurnedBlendPath::Avx2: return "AVX2";
  }
  return "?";
}

// Every path gives what pixman gives for the same transform, and all of them
// the same pixels to the bit: turned, scaled, mirrored, shifted by fractions
// of a pixel, faded, with the art's edges fading out, on a surface without
// alpha, and where the wide loops have to stop short: runs that end at the
// target's edge, the art's own edges, and targets or clips narrower than
// four or eight pixels.
TEST(TurnedBlendTest, EveryPathMatchesPixmansTransformedOverAndTheOthers) {
  struct Case {
    const char* what;
    bool disc;
    double degrees, scale, x, y, alpha;
    bool mirrored, keepsAlpha;
    int width;                      // of the target
    int left, top, right, bottom;  // the clip
  };
  const std::vector<Case> cases{
      {"a slight lean", false, 2.5, 2.4, 5.3, 7.7, 1.0, false, true, kSide, 0, 0, kSide, kSide},
      {"a steep turn, shrunk", false, 61, 0.8, 30.25, 2.5, 1.0, false, true, kSide, 0, 0, kSide, kSide},
      {"upside down and faded", false, 180, 1.7, 50.6, 45.1, 0.5, false, true, kSide, 0, 0, kSide, kSide},
      {"clipped to a corner", false, -33, 2.9, 12, 20, 1.0, false, true, kSide, 21, 9, 47, 40},
      {"on a surface without alpha", false, 14, 2.2, 8.5, 6, 0.8, false, false, kSide, 0, 0, kSide, kSide},
      {"the face's lean of a fraction of a degree", true, 0.4, 2.6, 2.2, 8.6, 1.0, false, true, kSide, 0, 0, kSide,
       kSide},
      {"the leaning face, faint", true, -0.7, 2.6, 3.1, 9.4, 0.03, false, true, kSide, 0, 0, kSide, kSide},
      {"the leaning face without alpha", true, 1.1, 2.5, 4.7, 10.2, 1.0, false, false, kSide, 0, 0, kSide, kSide},
      {"art larger than the target, past every edge", true, 3, 4.1, -12.3, -20.6, 1.0, false, true, kSide, 0, 0,
       kSide, kSide},
      {"mirrored", true, 8, 2.3, 58.4, 6.1, 0.9, true, true, kSide, 0, 0, kSide, kSide},
      {"a target three pixels wide", true, 1.5, 2.6, -20.2, 4.4, 1.0, false, true, 3, 0, 0, 3, kSide},
      {"a target seven pixels wide, faded", false, -1.5, 2.4, -18.7, 6.4, 0.6, false, true, 7, 0, 0, 7, kSide},
      {"clipped to five columns", true, 0.8, 2.6, 1.6, 8.1, 1.0, false, true, kSide, 29, 0, 34, kSide},
      {"shrunk to a speck", false, 20, 0.3, 30.5, 30.5, 1.0, false, true, kSide, 0, 0, kSide, kSide},
      // At its own size, barely turned, eight samples in a row often sit a texel apart on one row of texels.
      {"at its own size, barely turned", true, 0.3, 1.0, 20.3, 22.6, 1.0, false, true, kSide, 0, 0, kSide, kSide},
      {"a little under its own size, faded", false, -0.6, 0.97, 17.8, 25.1, 0.7, false, true, kSide, 0, 0, kSide,
       kSide},
      {"at its own size without alpha", false, 0.2, 1.0, 21.5, 20.5, 1.0, false, false, kSide, 0, 0, kSide, kSide},
  };
  const std::vector<std::uint32_t> busy = Busy(), disc = Disc();
  for (const Case& c : cases) {
    const std::vector<std::uint32_t>& art = c.disc ? disc : busy;
    // Art pixel (s, t) lands at (x, y) + R(s, t) * scale; the transform goes back.
    const double r = c.degrees * M_PI / 180, cs = std::cos(r) * c.scale, sn = std::sin(r) * c.scale;
    const double flip = c.mirrored ? -1 : 1;
    pixman_f_transform forward;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = cs * flip, forward.m[0][1] = -sn, forward.m[0][2] = c.x;
    forward.m[1][0] = sn * flip, forward.m[1][1] = cs, forward.m[1][2] = c.y;
    pixman_f_transform inverse;
    ASSERT_TRUE(pixman_f_transform_invert(&inverse, &forward));
    pixman_transform fixed;
    ASSERT_TRUE(pixman_transform_from_pixman_f_transform(&fixed, &inverse));

    const std::vector<std::uint32_t> background = Background(c.width, c.keepsAlpha);
    std::vector<std::uint32_t> expected = background;
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kArtW, kArtH, const_cast<std::uint32_t*>(art.data()), kArtW * 4);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_transform(source, &fixed);
    pixman_image_t* target = pixman_image_create_bits(c.keepsAlpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, c.width, kSide,
                                                      expected.data(), c.width * 4);
    const pixman_color_t fade{0, 0, 0, static_cast<std::uint16_t>(std::lround(c.alpha * 65535))};
    pixman_image_t* mask = c.alpha < 1 ? pixman_image_create_solid_fill(&fade) : nullptr;
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target, c.left, c.top, 0, 0, c.left, c.top,
                             c.right - c.left, c.bottom - c.top);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(target);
    pixman_image_unref(source);

    engine::FixedAffine back;
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 3; ++column) back.m[row][column] = fixed.matrix[row][column];
    std::vector<std::uint32_t> portable;
    for (TurnedBlendPath path : PathsHere()) {
      std::vector<std::uint32_t> actual = background;
      engine::BlendTurnedAlong(path, {art.data(), kArtW, kArtH}, back, static_cast<std::uint8_t>(fade.alpha >> 8),
                               {actual.data(), c.width, kSide, c.width * 4, c.keepsAlpha}, c.left, c.top, c.right,
                               c.bottom);
      int worst = 0, changed = 0;
      for (std::size_t i = 0; i < actual.size(); ++i) {
        worst = std::max(worst, WorstChannel(expected[i], actual[i], c.keepsAlpha));
        changed += actual[i] != background[i];
      }
      EXPECT_LE(worst, 1) << c.what << ", " << Name(path);
      EXPECT_GT(changed, 10) << c.what << ", " << Name(path) << ": the art must land for the match to mean anything";
      if (path == TurnedBlendPath::Portable) {
        portable = actual;
      } else {
        EXPECT_EQ(actual, portable) << c.what << ": " << Name(path) << " differs from the portable path";
      }
    }
  }
}

TEST(TurnedBlendTest, ArtFarOffTheTargetOrAnEmptyClipTouchesNothing) {
  const std::vector<std::uint32_t> art = Disc(), before = Background(kSide, true);
  engine::FixedAffine farAway;  // target pixel x reads texel x - 1000
  farAway.m[0][2] = -1000 << 16;
  engine::FixedAffine justPast;  // the art ends one pixel short of the target's left edge
  justPast.m[0][2] = (kArtW + 1) << 16;
  for (TurnedBlendPath path : PathsHere()) {
    std::vector<std::uint32_t> pixels = before;
    const engine::PixelTarget target{pixels.data(), kSide, kSide, kSide * 4};
    engine::BlendTurnedAlong(path, {art.data(), kArtW, kArtH}, farAway, 255, target, 0, 0, kSide, kSide);
    engine::BlendTurnedAlong(path, {art.data(), kArtW, kArtH}, justPast, 255, target, 0, 0, kSide, kSide);
    engine::BlendTurnedAlong(path, {art.data(), kArtW, kArtH}, {}, 255, target, 30, 30, 30, 40);
    EXPECT_EQ(pixels, before) << Name(path);
  }
}

// The plain C++ path is what a phone without x86 vectors draws with; the
// widest path this CPU has is what BlendTurned takes.
TEST(TurnedBlendTest, ThePortablePathRunsEverywhereAndBlendTurnedTakesTheWidest) {
  EXPECT_TRUE(engine::TurnedBlendPathRuns(TurnedBlendPath::Portable));
  const std::vector<std::uint32_t> art = Disc();
  engine::FixedAffine back;
  back.m[0][0] = back.m[1][1] = 1 << 14;  // drawn four times its size
  back.m[0][1] = 1 << 11, back.m[1][0] = -(1 << 11);
  std::vector<std::uint32_t> widest = Background(kSide, true), chosen = widest;
  engine::BlendTurnedAlong(PathsHere().back(), {art.data(), kArtW, kArtH}, back, 200,
                           {widest.data(), kSide, kSide, kSide * 4}, 0, 0, kSide, kSide);
  engine::BlendTurned({art.data(), kArtW, kArtH}, back, 200, {chosen.data(), kSide, kSide, kSide * 4}, 0, 0, kSide,
                      kSide);
  EXPECT_EQ(chosen, widest);
}

}  // namespace
