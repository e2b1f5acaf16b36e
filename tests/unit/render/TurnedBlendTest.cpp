#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/TurnedBlend.hpp"

namespace {

constexpr int kArtW = 23, kArtH = 17, kSide = 64;

// Premultiplied art with every kind of texel: clear, faint, half and opaque.
std::vector<std::uint32_t> Art() {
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

// A busy background so that every blend shows.
std::vector<std::uint32_t> Background(bool keepsAlpha) {
  std::vector<std::uint32_t> pixels(kSide * kSide);
  for (int i = 0; i < kSide * kSide; ++i)
    pixels[i] = (keepsAlpha ? 0xFF000000u : 0x3C000000u) | static_cast<std::uint32_t>(i * 2654435761u) >> 8;
  return pixels;
}

int WorstChannel(std::uint32_t a, std::uint32_t b, bool withAlpha) {
  int worst = 0;
  for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

// The fast turned blend gives what pixman gives for the same transform:
// turned, scaled, shifted by fractions of a pixel, faded, with the art's
// edges fading out and a window surface without alpha.
TEST(TurnedBlendTest, MatchesPixmansTransformedOverPixelForPixel) {
  struct Case {
    const char* what;
    double degrees, scale, x, y, alpha;
    bool keepsAlpha;
    int left, top, right, bottom;  // the clip
  };
  const std::vector<Case> cases{
      {"a slight lean", 2.5, 2.4, 5.3, 7.7, 1.0, true, 0, 0, kSide, kSide},
      {"a steep turn, shrunk", 61, 0.8, 30.25, 2.5, 1.0, true, 0, 0, kSide, kSide},
      {"upside down and faded", 180, 1.7, 50.6, 45.1, 0.5, true, 0, 0, kSide, kSide},
      {"clipped to a corner", -33, 2.9, 12, 20, 1.0, true, 21, 9, 47, 40},
      {"on a surface without alpha", 14, 2.2, 8.5, 6, 0.8, false, 0, 0, kSide, kSide},
  };
  std::vector<std::uint32_t> art = Art();
  for (const Case& c : cases) {
    // Art pixel (s, t) lands at (x, y) + R(s, t) * scale; the transform goes back.
    const double r = c.degrees * M_PI / 180, cs = std::cos(r) * c.scale, sn = std::sin(r) * c.scale;
    pixman_f_transform forward;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = cs, forward.m[0][1] = -sn, forward.m[0][2] = c.x;
    forward.m[1][0] = sn, forward.m[1][1] = cs, forward.m[1][2] = c.y;
    pixman_f_transform inverse;
    ASSERT_TRUE(pixman_f_transform_invert(&inverse, &forward));
    pixman_transform fixed;
    ASSERT_TRUE(pixman_transform_from_pixman_f_transform(&fixed, &inverse));

    std::vector<std::uint32_t> expected = Background(c.keepsAlpha), actual = expected;
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, kArtW, kArtH, art.data(), kArtW * 4);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_transform(source, &fixed);
    pixman_image_t* target = pixman_image_create_bits(c.keepsAlpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, kSide, kSide,
                                                      expected.data(), kSide * 4);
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
    engine::BlendTurned({art.data(), kArtW, kArtH}, back, static_cast<std::uint8_t>(fade.alpha >> 8),
                        {actual.data(), kSide, kSide, kSide * 4, c.keepsAlpha}, c.left, c.top, c.right, c.bottom);

    int worst = 0, changed = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
      worst = std::max(worst, WorstChannel(expected[i], actual[i], c.keepsAlpha));
      changed += expected[i] != Background(c.keepsAlpha)[i];
    }
    EXPECT_LE(worst, 1) << c.what;
    EXPECT_GT(changed, 100) << c.what << ": the art must land on the target for the match to mean anything";
  }
}

TEST(TurnedBlendTest, ArtFarOffTheTargetOrAnEmptyClipTouchesNothing) {
  std::vector<std::uint32_t> art = Art(), pixels = Background(true);
  const std::vector<std::uint32_t> before = pixels;
  engine::FixedAffine farAway;  // target pixel x reads texel x - 1000
  farAway.m[0][2] = -1000 << 16;
  engine::BlendTurned({art.data(), kArtW, kArtH}, farAway, 255, {pixels.data(), kSide, kSide, kSide * 4}, 0, 0, kSide,
                      kSide);
  engine::BlendTurned({art.data(), kArtW, kArtH}, {}, 255, {pixels.data(), kSide, kSide, kSide * 4}, 30, 30, 30, 40);
  EXPECT_EQ(pixels, before);
}

}  // namespace
