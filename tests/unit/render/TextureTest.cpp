#include "engine/render/Texture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using engine::Color;
using engine::PixelFormat;
using engine::Texture;

constexpr float kLevel = 1.0f / 255.0f;

void ExpectNear(const Color& a, const Color& b, float tolerance) {
  EXPECT_NEAR(a.r, b.r, tolerance);
  EXPECT_NEAR(a.g, b.g, tolerance);
  EXPECT_NEAR(a.b, b.b, tolerance);
  EXPECT_NEAR(a.a, b.a, tolerance);
}

// Colours written one at a time read back the same in either format: callers
// that shade or test colours must not care how the texels are kept.
TEST(TextureTest, EitherFormatReadsBackTheStraightColoursWritten) {
  const struct {
    Color color;
    float tolerance;
  } cases[] = {
      {Color(1, 0, 0, 1), kLevel},
      {Color(0.2f, 0.6f, 0.9f, 1), kLevel},
      {Color(0.2f, 0.6f, 0.9f, 0.5f), 1.5f * kLevel},
      {Color(1, 1, 1, 0.25f), 1.5f * kLevel},
      {Color(0.8f, 0.1f, 0.4f, 0.9f), 1.5f * kLevel},
  };
  for (const PixelFormat format : {PixelFormat::StraightRgba, PixelFormat::PremultipliedArgb}) {
    Texture texture(2, 1, {}, format);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format) << " colour " << c.color.r << ","
                                      << c.color.g << "," << c.color.b << "," << c.color.a);
      texture.SetPixel(1, 0, c.color);
      ExpectNear(texture.GetPixel(1, 0), c.color, c.tolerance);
      ExpectNear(Texture::Unpack(Texture::Pack(c.color, format), format), c.color, c.tolerance);
    }
    texture.SetPixel(0, 0, Color(1, 0.5f, 0.2f, 0));
    EXPECT_EQ(texture.GetPixel(0, 0).a, 0.0f);
  }
  // Premultiplied, nothing at all is nothing, whatever colour it was given.
  EXPECT_EQ(Texture::Pack(Color(1, 0.5f, 0.2f, 0), PixelFormat::PremultipliedArgb), 0u);
  ExpectNear(Texture::Unpack(0, PixelFormat::PremultipliedArgb), Color::Clear(), 0);
}

// The premultiplied texel is exactly what cairo and pixman read and write.
TEST(TextureTest, PremultipliedTexelsAreNativeArgbTimesAlpha) {
  EXPECT_EQ(Texture::Pack(Color(0, 0, 1, 1), PixelFormat::PremultipliedArgb), 0xFF0000FFu);
  EXPECT_EQ(Texture::Pack(Color(1, 0, 0, 1), PixelFormat::PremultipliedArgb), 0xFFFF0000u);
  // 255 * 128 / 255 = 128 for red, 64 * 128 / 255 rounds to 32 for green.
  const std::uint32_t halfRed = Texture::Pack(Color(1, 64 / 255.0f, 0, 128 / 255.0f), PixelFormat::PremultipliedArgb);
  EXPECT_EQ(halfRed, 0x80802000u);
  EXPECT_EQ(Texture::StraightenArgb(halfRed), Texture::Pack(Color(1, 64 / 255.0f, 0, 128 / 255.0f)));
}

// Every sound premultiplied level survives a trip through straight colour,
// so converting art for a backend and back never drifts; a colour above its
// alpha (not a sound premultiply) is held at full instead of wrapping.
TEST(TextureTest, PremultipliedLevelsSurviveATripThroughStraightColour) {
  int drifted = 0;
  for (std::uint32_t a = 0; a < 256; ++a) {
    for (std::uint32_t x = 0; x <= a; ++x) {
      const std::uint32_t argb = a << 24 | x << 16 | (a - x) << 8 | x / 2;
      if (Texture::PremultiplyRgba(Texture::StraightenArgb(argb)) != argb) ++drifted;
    }
  }
  EXPECT_EQ(drifted, 0);
  EXPECT_EQ(Texture::StraightenArgb(0x10FF2010u), Texture::Pack(Color(1, 1, 1, 16 / 255.0f)));
}

TEST(TextureTest, ReplacingPixelsCanChangeTheFormatAndCopiesComeInTheFormatAsked) {
  const Color colour(0.4f, 0.8f, 0.2f, 0.6f);
  Texture texture(1, 1, std::vector<std::uint32_t>{Texture::Pack(colour)});
  const std::uint64_t before = texture.version();
  const std::vector<std::uint32_t> given =
      texture.ReplacePixels({Texture::Pack(colour, PixelFormat::PremultipliedArgb)}, PixelFormat::PremultipliedArgb);
  EXPECT_EQ(given, std::vector<std::uint32_t>{Texture::Pack(colour)});
  EXPECT_TRUE(texture.premultiplied());
  EXPECT_GT(texture.version(), before);
  ExpectNear(texture.GetPixel(0, 0), colour, 1.5f * kLevel);
  const std::vector<std::uint32_t> straight = texture.CopyPixels(PixelFormat::StraightRgba);
  ASSERT_EQ(straight.size(), 1u);
  ExpectNear(Texture::Unpack(straight[0]), colour, 1.5f * kLevel);
  EXPECT_EQ(texture.CopyPixels(PixelFormat::PremultipliedArgb), texture.pixels());
  // Without a format the texture keeps the one it has.
  texture.ReplacePixels({0xFF000000u});
  EXPECT_TRUE(texture.premultiplied());
  ExpectNear(texture.GetPixel(0, 0), Color::Black(), 0);
}

}  // namespace
