/*
 * Checks how a texture packs, converts, replaces and hands out its texels in two formats, straight
 * RGBA and cairo's premultiplied ARGB, and how one built from a maker puts off its pixels until
 * something reads them. The first half compares colours within a level or so, and exact texel
 * values where the rounding is fixed. The deferred half relies on CountedMaker, whose shared
 * counter shows that a maker runs once, even with two threads asking, or not at all when the
 * pixels are replaced first.
 */
#include "engine/render/Texture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::Color;
using engine::PixelFormat;
using engine::Texture;

// One step of an 8-bit channel, in colours that run from 0 to 1.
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
  // Translucent colours get more slack because premultiplying rounds and so does undoing it. At
  // alpha 128, level 51 is stored as 26 (from 25.6) and reads back as 52 (from 51.8).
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
    // Only alpha is checked: at zero alpha a premultiplied texel has no room for the colour, so it
    // cannot be read back.
    texture.SetPixel(0, 0, Color(1, 0.5f, 0.2f, 0));
    EXPECT_EQ(texture.GetPixel(0, 0).a, 0.0f);
  }
  // Premultiplied, nothing at all is nothing, whatever colour it was given.
  EXPECT_EQ(Texture::Pack(Color(1, 0.5f, 0.2f, 0), PixelFormat::PremultipliedArgb), 0u);
  ExpectNear(Texture::Unpack(0, PixelFormat::PremultipliedArgb), Color::Clear(), 0);
}

// The premultiplied texel is exactly what cairo and pixman read and write.
TEST(TextureTest, PremultipliedTexelsAreNativeArgbTimesAlpha) {
  // Taken as one number the texel is 0xAARRGGBB, so blue is the lowest byte.
  EXPECT_EQ(Texture::Pack(Color(0, 0, 1, 1), PixelFormat::PremultipliedArgb), 0xFF0000FFu);
  EXPECT_EQ(Texture::Pack(Color(1, 0, 0, 1), PixelFormat::PremultipliedArgb), 0xFFFF0000u);
  // 255 * 128 / 255 = 128 for red, 64 * 128 / 255 rounds to 32 for green.
  const std::uint32_t halfRed = Texture::Pack(Color(1, 64 / 255.0f, 0, 128 / 255.0f), PixelFormat::PremultipliedArgb);
  EXPECT_EQ(halfRed, 0x80802000u);
  // Undoing it gives 128 * 255 / 128 = 255 for red and 32 * 255 / 128 = 63.75, rounded to 64, for
  // green.
  EXPECT_EQ(Texture::StraightenArgb(halfRed), Texture::Pack(Color(1, 64 / 255.0f, 0, 128 / 255.0f)));
}

// Every sound premultiplied level survives a trip through straight colour,
// so converting art for a backend and back never drifts; a colour above its
// alpha (not a sound premultiply) is held at full instead of wrapping.
TEST(TextureTest, PremultipliedLevelsSurviveATripThroughStraightColour) {
  int drifted = 0;
  for (std::uint32_t a = 0; a < 256; ++a) {
    for (std::uint32_t x = 0; x <= a; ++x) {
      // Each channel is kept at or below alpha, as a sound premultiply requires: alpha 200 and x
      // 50 give red 50, green 150, blue 25. Red goes through every level its alpha allows.
      const std::uint32_t argb = a << 24 | x << 16 | (a - x) << 8 | x / 2;
      if (Texture::PremultiplyRgba(Texture::StraightenArgb(argb)) != argb) ++drifted;
    }
  }
  EXPECT_EQ(drifted, 0);
  // Alpha is 16: red 255 and green 32 would straighten to about 4064 and 510 and are held at 255,
  // while blue 16 gives exactly 255.
  EXPECT_EQ(Texture::StraightenArgb(0x10FF2010u), Texture::Pack(Color(1, 1, 1, 16 / 255.0f)));
}

TEST(TextureTest, ReplacingPixelsCanChangeTheFormatAndCopiesComeInTheFormatAsked) {
  const Color colour(0.4f, 0.8f, 0.2f, 0.6f);
  Texture texture(1, 1, std::vector<std::uint32_t>{Texture::Pack(colour)});
  const std::uint64_t before = texture.version();
  // ReplacePixels hands back the old texels, still in the old straight format.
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
  // Opaque black is the same number in both formats, so the flag, not the colour, shows that the
  // format stayed.
  EXPECT_TRUE(texture.premultiplied());
  ExpectNear(texture.GetPixel(0, 0), Color::Black(), 0);
}

namespace deferred {

// A maker that counts its runs and fills its texture with one texel value.
struct CountedMaker {
  // Held by shared pointer, so copies of a maker count into one place and may outlive this struct,
  // as the one made from a temporary below does; atomic because makers may run on several threads.
  std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>>(0);
  Texture::Maker Fill(int width, int height, std::uint32_t texel) const {
    return [runs = runs, width, height, texel] {
      ++*runs;
      return std::make_shared<Texture>(width, height,
                                       std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, texel),
                                       PixelFormat::PremultipliedArgb);
    };
  }
};

constexpr std::uint32_t kHalfRed = 0x80800000u;  // premultiplied: red at half alpha

TEST(DeferredTextureTest, IsKnownAtOnceAndMadeOnceByWhateverReadsItFirst) {
  struct Read {
    const char* what;
    std::function<void(const Texture&)> read;
  };
  const Read reads[] = {
      {"pixels", [](const Texture& t) { EXPECT_EQ(t.pixels()[5], kHalfRed); }},
      {"one pixel", [](const Texture& t) { EXPECT_NEAR(t.GetPixel(1, 1).r, 1, kLevel); }},
      {"a copy", [](const Texture& t) { EXPECT_EQ(t.CopyPixels(PixelFormat::PremultipliedArgb)[0], kHalfRed); }},
      {"the format", [](const Texture& t) { EXPECT_TRUE(t.premultiplied()); }},
      {"whether it is a placeholder", [](const Texture& t) { EXPECT_FALSE(t.isPlaceholder()); }},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(r.what);
    CountedMaker maker;
    // A fresh texture for each way of reading, since the first read of any kind settles it.
    Texture texture(4, 3, PixelFormat::PremultipliedArgb, "art", maker.Fill(4, 3, kHalfRed));
    EXPECT_EQ(texture.size(), (engine::PixelSize{4, 3}));
    EXPECT_EQ(texture.name(), "art");
    EXPECT_EQ(texture.bytes(), 4u * 3u * 4u) << "what it will take counts before it is made";
    EXPECT_FALSE(texture.ready());
    EXPECT_EQ(*maker.runs, 0) << "nothing is made until read";
    r.read(texture);
    EXPECT_TRUE(texture.ready());
    r.read(texture);
    EXPECT_EQ(*maker.runs, 1);
    EXPECT_EQ(texture.version(), 1u) << "made pixels are its first pixels, not a change to draw again";
  }
}

TEST(DeferredTextureTest, ArtThatCannotBeMadeShowsThePlaceholderAtItsOwnSize) {
  const struct {
    const char* what;
    Texture::Maker make;
  } cases[] = {
      {"no maker", nullptr},
      {"made nothing", [] { return std::shared_ptr<Texture>(); }},
      {"made another size", CountedMaker().Fill(8, 3, kHalfRed)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Texture texture(4, 3, PixelFormat::PremultipliedArgb, "art", c.make);
    // This first read finds no usable result: a null maker, a null texture, or 8 x 3 texels where
    // 4 x 3 were promised.
    EXPECT_TRUE(texture.isPlaceholder());
    EXPECT_EQ(texture.pixels().size(), 12u);
    EXPECT_EQ(texture.GetPixel(0, 0).a, 1.0f) << "opaque, so it is seen";
    EXPECT_EQ(texture.size(), (engine::PixelSize{4, 3}));
  }
}

TEST(DeferredTextureTest, PixelsReplacedBeforeTheyAreMadeAreNeverMade) {
  CountedMaker maker;
  Texture texture(2, 2, PixelFormat::PremultipliedArgb, "art", maker.Fill(2, 2, kHalfRed));
  texture.ReplacePixels(std::vector<std::uint32_t>(4, 0xFF0000FFu));
  EXPECT_EQ(texture.pixels()[3], 0xFF0000FFu);
  EXPECT_EQ(*maker.runs, 0);
  // The texture starts at version 1 and the replacement counts as one change.
  EXPECT_EQ(texture.version(), 2u);
}

TEST(DeferredTextureTest, MakeReadyMakesEachPendingTextureOnceWhileAnotherThreadReadsThem) {
  std::vector<CountedMaker> makers(6);
  std::vector<std::shared_ptr<Texture>> textures;
  // Each maker fills with its own value, so texels that land in the wrong texture show up.
  for (std::size_t i = 0; i < makers.size(); ++i)
    textures.push_back(std::make_shared<Texture>(64, 64, PixelFormat::PremultipliedArgb, "art",
                                                 makers[i].Fill(64, 64, kHalfRed + static_cast<std::uint32_t>(i))));
  const auto made = std::make_shared<Texture>(1, 1, std::vector<std::uint32_t>{1u});
  // Each twice, a texture already made and no texture at all among them.
  std::vector<const Texture*> asked{made.get(), nullptr};
  for (int round = 0; round < 2; ++round)
    for (const auto& t : textures) asked.push_back(t.get());
  // Walks from the far end while MakeReady works through the list, so both sides can want the same
  // texture at once. Only EXPECT is used until the join: an early return would destroy a joinable
  // thread object and end the program.
  std::thread reader([&] {
    for (auto it = textures.rbegin(); it != textures.rend(); ++it) EXPECT_EQ((*it)->pixels().size(), 64u * 64u);
  });
  Texture::MakeReady(asked);
  for (std::size_t i = 0; i < textures.size(); ++i) {
    // Checked before the join, so MakeReady must not return while the reader is still busy making
    // one of these.
    EXPECT_TRUE(textures[i]->ready()) << i;
    EXPECT_EQ(textures[i]->pixels()[0], kHalfRed + i) << i;
  }
  reader.join();
  for (std::size_t i = 0; i < makers.size(); ++i) EXPECT_EQ(*makers[i].runs, 1) << i;
}

}  // namespace deferred

}  // namespace
