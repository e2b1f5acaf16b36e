#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/PixmanCompositor.hpp"
#include "engine/render/Texture.hpp"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::PixelTarget;
using engine::RenderVertex;

// A 4x2 texture: left half red, right half blue, fully opaque.
std::shared_ptr<engine::Texture> Halves() {
  auto t = std::make_shared<engine::Texture>(4, 2, "halves");
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, x < 2 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  return t;
}

// Corners TL, TR, BR, BL with the texture's full UVs, as sprites send them.
std::vector<RenderVertex> Quad(engine::Vector2 tl, engine::Vector2 tr, engine::Vector2 br, engine::Vector2 bl,
                               Color tint = Color::White()) {
  return {{tl, tint, {0, 0}}, {tr, tint, {1, 0}}, {br, tint, {1, 1}}, {bl, tint, {0, 1}}};
}
const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};

struct Canvas {
  Canvas() : pixels(64 * 64, 0xFF000000u) {}  // opaque black
  PixelTarget target() { return {pixels.data(), 64, 64, 64 * 4}; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * 64 + x]; }
  std::vector<std::uint32_t> pixels;
};

int Red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
int Blue(std::uint32_t argb) { return argb & 0xFF; }

TEST(PixmanCompositorTest, ScaledAndTurnedArtLandsWhereItsCornersSay) {
  const auto texture = Halves();
  struct Case {
    const char* what;
    std::vector<RenderVertex> quad;
    int redX, redY, blueX, blueY;  // a pixel well inside each half
  };
  const std::vector<Case> cases{
      {"scaled up eight times", Quad({8, 8}, {40, 8}, {40, 24}, {8, 24}), 9, 16, 39, 16},
      {"mirrored", Quad({40, 8}, {8, 8}, {8, 24}, {40, 24}), 30, 16, 18, 16},
      // Turned a quarter clockwise: the texture's left (red) is now on top.
      {"turned a quarter", Quad({40, 8}, {40, 40}, {24, 40}, {24, 8}), 32, 18, 32, 30},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    engine::PixmanCompositor compositor;
    ASSERT_TRUE(compositor.Draw(*texture, c.quad, kQuad, BlendMode::Alpha, std::nullopt, canvas.target())) << c.what;
    EXPECT_EQ(Red(canvas.at(c.redX, c.redY)), 255) << c.what;
    EXPECT_EQ(Blue(canvas.at(c.blueX, c.blueY)), 255) << c.what;
    EXPECT_EQ(Red(canvas.at(c.blueX, c.blueY)), 0) << c.what;
    EXPECT_EQ(canvas.at(2, 2), 0xFF000000u) << c.what << ": outside the quad stays as it was";
    EXPECT_EQ(canvas.at(60, 60), 0xFF000000u) << c.what << ": outside the quad stays as it was";
  }
}

TEST(PixmanCompositorTest, AlphaTintBlendsAndTheClipIsKept) {
  const auto texture = Halves();
  Canvas canvas;
  engine::PixmanCompositor compositor;
  const engine::Rect clip{0, 0, 20, 64};
  ASSERT_TRUE(compositor.Draw(*texture, Quad({8, 8}, {40, 8}, {40, 24}, {8, 24}, Color(1, 1, 1, 0.5f)), kQuad,
                              BlendMode::Alpha, clip, canvas.target()));
  EXPECT_NEAR(Red(canvas.at(12, 16)), 128, 2) << "half the red over black";
  EXPECT_EQ(canvas.at(30, 16), 0xFF000000u) << "past the clip nothing is drawn";

  // A window surface without alpha gets the same colours.
  Canvas window;
  PixelTarget xrgb = window.target();
  xrgb.keepsAlpha = false;
  ASSERT_TRUE(compositor.Draw(*texture, Quad({8, 8}, {40, 8}, {40, 24}, {8, 24}, Color(1, 1, 1, 0.5f)), kQuad,
                              BlendMode::Alpha, clip, xrgb));
  EXPECT_EQ(Red(window.at(12, 16)), Red(canvas.at(12, 16)));
}

TEST(PixmanCompositorTest, ShapesItCannotDrawExactlyAreLeftToTheCaller) {
  const auto texture = Halves();
  auto seeThrough = Halves();
  seeThrough->SetPixel(0, 0, Color(1, 0, 0, 0.5f));
  Canvas canvas;
  engine::PixmanCompositor compositor;
  struct Case {
    const char* what;
    const engine::Texture* texture;
    std::vector<RenderVertex> quad;
    BlendMode blend;
  };
  std::vector<RenderVertex> partUv = Quad({8, 8}, {40, 8}, {40, 24}, {8, 24});
  partUv[1].uv = {0.5f, 0};
  partUv[2].uv = {0.5f, 1};
  const std::vector<Case> cases{
      {"not a parallelogram", texture.get(), Quad({8, 8}, {40, 8}, {50, 30}, {8, 24}), BlendMode::Alpha},
      {"part of the texture", texture.get(), partUv, BlendMode::Alpha},
      // An opaque blend writes the texels as they are, which only a plain copy of opaque art matches.
      {"an opaque copy of see-through art", seeThrough.get(), Quad({8, 8}, {12, 8}, {12, 10}, {8, 10}),
       BlendMode::Opaque},
      {"an opaque copy turned", texture.get(), Quad({40, 8}, {40, 40}, {24, 40}, {24, 8}), BlendMode::Opaque},
      {"an opaque copy tinted", texture.get(), Quad({8, 8}, {12, 8}, {12, 10}, {8, 10}, Color(1, 0, 0, 1)),
       BlendMode::Opaque},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(compositor.Draw(*c.texture, c.quad, kQuad, c.blend, std::nullopt, canvas.target())) << c.what;
  }
  EXPECT_EQ(canvas.at(20, 16), 0xFF000000u) << "nothing was drawn";
}

// 16 x 16 art with every alpha from clear to opaque and colours that differ
// per channel, so a swapped channel or a missed premultiply shows.
std::shared_ptr<engine::Texture> Gradient(engine::PixelFormat format) {
  std::vector<std::uint32_t> texels(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      texels[y * 16 + x] = engine::Texture::Pack(Color(x / 15.0f, 1 - y / 15.0f, 0.3f, (x + y) / 30.0f), format);
  return std::make_shared<engine::Texture>(16, 16, std::move(texels), format, "gradient");
}

int WorstChannel(const Canvas& a, const Canvas& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16, 24})
      worst = std::max(worst, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                       static_cast<int>((b.pixels[i] >> shift) & 0xFF)));
  return worst;
}

// Art rasterised premultiplied is drawn from its own texels; the same
// picture kept straight goes through a premultiplied copy. Either way every
// kind of draw shows the same pixels, to a level of rounding.
TEST(PixmanCompositorTest, PremultipliedArtDrawsAsTheSamePictureHeldStraight) {
  const auto straight = Gradient(engine::PixelFormat::StraightRgba);
  const auto premultiplied = Gradient(engine::PixelFormat::PremultipliedArgb);
  struct Case {
    const char* what;
    std::vector<RenderVertex> quad;
    BlendMode blend;
  };
  const std::vector<Case> cases{
      {"at its own size", Quad({5, 7}, {21, 7}, {21, 23}, {5, 23}), BlendMode::Alpha},
      {"scaled", Quad({4, 4}, {60, 4}, {60, 40}, {4, 40}), BlendMode::Alpha},
      {"turned", Quad({40, 8}, {40, 40}, {24, 40}, {24, 8}), BlendMode::Alpha},
      {"mirrored", Quad({40, 8}, {8, 8}, {8, 24}, {40, 24}), BlendMode::Alpha},
      {"faded", Quad({5, 7}, {21, 7}, {21, 23}, {5, 23}, Color(1, 1, 1, 0.4f)), BlendMode::Alpha},
      {"tinted", Quad({5, 7}, {37, 7}, {37, 39}, {5, 39}, Color(1, 0.5f, 0.25f, 0.8f)), BlendMode::Alpha},
      {"tinted and turned", Quad({40, 8}, {40, 40}, {24, 40}, {24, 8}, Color(0.2f, 1, 0.6f, 1)), BlendMode::Alpha},
      {"added", Quad({5, 7}, {21, 7}, {21, 23}, {5, 23}, Color(1, 0.5f, 1, 0.7f)), BlendMode::Additive},
  };
  for (const Case& c : cases) {
    Canvas fromStraight, fromPremultiplied;
    // A grey backdrop, so that what shows through is seen too.
    std::fill(fromStraight.pixels.begin(), fromStraight.pixels.end(), 0xFF606060u);
    fromPremultiplied.pixels = fromStraight.pixels;
    engine::PixmanCompositor compositor;
    ASSERT_TRUE(compositor.Draw(*straight, c.quad, kQuad, c.blend, std::nullopt, fromStraight.target())) << c.what;
    ASSERT_TRUE(compositor.Draw(*premultiplied, c.quad, kQuad, c.blend, std::nullopt, fromPremultiplied.target()))
        << c.what;
    EXPECT_NE(fromStraight.pixels, Canvas().pixels) << c.what << ": something was drawn";
    EXPECT_LE(WorstChannel(fromStraight, fromPremultiplied), 1) << c.what;
  }
}

// A tint multiplies each channel of the art, and what shows through goes by
// the art's alpha alone, as a tinted copy blends in SDL.
TEST(PixmanCompositorTest, ATintMultipliesEachChannelAndTheBackdropShowsByAlpha) {
  const Color tint(1, 0.5f, 0.25f, 1);
  struct Case {
    const char* what;
    Color art;
    std::uint32_t backdrop;
    int red, green, blue;  // expected
  };
  const std::vector<Case> cases{
      {"white art on black", Color(1, 1, 1, 1), 0xFF000000u, 255, 128, 64},
      {"white art on white", Color(1, 1, 1, 1), 0xFFFFFFFFu, 255, 128, 64},
      // Half see-through white over white: red stays full, green 255 * (0.5 * 0.5 + 0.5), blue 255 * (0.5 * 0.25 + 0.5).
      {"half see-through white on white", Color(1, 1, 1, 0.5f), 0xFFFFFFFFu, 255, 191, 159},
      {"half see-through white on black", Color(1, 1, 1, 0.5f), 0xFF000000u, 128, 64, 32},
  };
  for (const Case& c : cases) {
    auto art = std::make_shared<engine::Texture>(4, 4, std::vector<std::uint32_t>(16, engine::Texture::Pack(c.art)));
    Canvas canvas;
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), c.backdrop);
    engine::PixmanCompositor compositor;
    ASSERT_TRUE(compositor.Draw(*art, Quad({8, 8}, {12, 8}, {12, 12}, {8, 12}, tint), kQuad, BlendMode::Alpha,
                                std::nullopt, canvas.target()))
        << c.what;
    const std::uint32_t got = canvas.at(10, 10);
    EXPECT_NEAR(Red(got), c.red, 2) << c.what;
    EXPECT_NEAR(static_cast<int>((got >> 8) & 0xFF), c.green, 2) << c.what;
    EXPECT_NEAR(Blue(got), c.blue, 2) << c.what;
    EXPECT_EQ(canvas.at(13, 10), c.backdrop) << c.what << ": nothing past the quad";
  }
}

// Opaque art at full alpha covers what is under it, through either blend.
TEST(PixmanCompositorTest, OpaqueArtCopiedUprightCoversWhatWasThere) {
  const auto texture = Halves();
  for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Opaque}) {
    Canvas canvas;
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), 0x80102030u);
    engine::PixmanCompositor compositor;
    ASSERT_TRUE(compositor.Draw(*texture, Quad({8, 8}, {12, 8}, {12, 10}, {8, 10}), kQuad, blend, std::nullopt,
                                canvas.target()));
    EXPECT_EQ(canvas.at(8, 8), 0xFFFF0000u);
    EXPECT_EQ(canvas.at(11, 9), 0xFF0000FFu);
    EXPECT_EQ(canvas.at(12, 9), 0x80102030u) << "nothing past the art";
  }
}

// One piece of a sliced panel as the canvas sends it: two triangles
// (bottom left, top left, top right; bottom left, top right, bottom right)
// showing the part [u0, u1] x [v0, v1] of the texture.
void AddPiece(std::vector<RenderVertex>& v, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, Color tint = Color::White()) {
  const RenderVertex bl{{x0, y1}, tint, {u0, v1}}, tl{{x0, y0}, tint, {u0, v0}};
  const RenderVertex tr{{x1, y0}, tint, {u1, v0}}, br{{x1, y1}, tint, {u1, v1}};
  v.insert(v.end(), {bl, tl, tr, bl, tr, br});
}

// A nine-sliced panel: corners at their own size, edges and middle stretched.
// Pieces meet at fractional places and must tile: no pixel left out, none
// blended twice, and each corner shows its own texels.
TEST(PixmanCompositorTest, ASlicedPanelTilesItsPiecesAndKeepsItsCorners) {
  // 8 x 8 opaque art: a 2-texel frame of four colours around a white middle.
  std::vector<std::uint32_t> texels(64, engine::Texture::Pack(Color::White()));
  const std::uint32_t corner[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFF00FFFFu};  // RGBA bytes
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x < 2 || x >= 6) && (y < 2 || y >= 6)) texels[y * 8 + x] = corner[(x >= 6) + 2 * (y >= 6)];
  const engine::Texture art(8, 8, std::move(texels));
  const float xs[4] = {4, 6, 40.3f, 42.3f}, ys[4] = {5, 7, 20.6f, 22.6f};
  const float us[4] = {0, 0.25f, 0.75f, 1};
  for (const Color tint : {Color::White(), Color(1, 1, 1, 0.5f), Color(0.5f, 1, 1, 1)}) {
    std::vector<RenderVertex> v;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) AddPiece(v, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], us[j], us[i + 1], us[j + 1], tint);
    Canvas canvas;
    engine::PixmanCompositor compositor;
    ASSERT_TRUE(compositor.DrawPieces(art, v, {}, BlendMode::Alpha, std::nullopt, canvas.target()));
    // Across the middle, from edge to edge either way, the art is white: one
    // even colour over every piece and seam crossed (a gap would be black, a
    // seam blended twice darker or lighter).
    const std::uint32_t middle = canvas.at(20, 12);
    for (int x = 4; x < 42; ++x) ASSERT_EQ(canvas.at(x, 12), middle) << "even along the row at " << x;
    for (int y = 5; y < 23; ++y) ASSERT_EQ(canvas.at(20, y), middle) << "even down the column at " << y;
    EXPECT_EQ(canvas.at(3, 12), 0xFF000000u) << "nothing left of the panel";
    EXPECT_EQ(canvas.at(20, 23), 0xFF000000u) << "nothing below the panel";
    EXPECT_NE(canvas.at(20, 22), 0xFF000000u) << "the bottom edge's last row";
    if (tint == Color::White()) {
      EXPECT_EQ(middle, 0xFFFFFFFFu);
      EXPECT_EQ(canvas.at(4, 5), 0xFFFF0000u) << "top left corner at its own size: red, texel for pixel";
      // Past a seam at a fraction the corners are sampled between texels.
      EXPECT_EQ(canvas.at(41, 5) & 0xFF00FFu, 0u) << "top right corner: green";
      EXPECT_EQ(canvas.at(5, 22) & 0xFFFF00u, 0u) << "bottom left corner: blue";
    } else {
      EXPECT_NEAR(Red(middle), 128, 1) << "half the white over black, or white with half its red";
    }
  }
  std::vector<RenderVertex> turned;
  AddPiece(turned, 4, 5, 20, 20, 0, 0, 1, 1);
  turned[1].position.x += 3;  // the top left corner moved: no longer upright
  Canvas canvas;
  engine::PixmanCompositor compositor;
  std::vector<RenderVertex> two = turned;
  AddPiece(two, 20, 5, 30, 20, 0, 0, 1, 1);
  EXPECT_FALSE(compositor.DrawPieces(art, two, {}, BlendMode::Alpha, std::nullopt, canvas.target()));
}

// A scaled copy not drawn for a short while goes (the swell that made it
// ended), while the art's own copy stays for the caller's longer keep.
TEST(PixmanCompositorTest, AScaledCopyLeftUndrawnGoesSoonerThanTheArtsOwn) {
  const auto straight = Gradient(engine::PixelFormat::StraightRgba);
  Canvas canvas;
  engine::PixmanCompositor compositor;
  ASSERT_TRUE(compositor.Draw(*straight, Quad({4, 4}, {60, 4}, {60, 40}, {4, 40}), kQuad, BlendMode::Alpha,
                              std::nullopt, canvas.target()));
  ASSERT_TRUE(compositor.Draw(*straight, Quad({40, 8}, {40, 40}, {24, 40}, {24, 8}), kQuad, BlendMode::Alpha,
                              std::nullopt, canvas.target()));
  ASSERT_EQ(compositor.heldTextures(), 2u) << "a scaled copy and the premultiplied own-size one for the turned draw";
  const std::size_t both = compositor.heldBytes();
  for (std::uint64_t frame = 0; frame <= engine::PixmanCompositor::kScaledKeepFrames; ++frame) compositor.EndFrame(300);
  EXPECT_EQ(compositor.heldTextures(), 1u);
  EXPECT_EQ(compositor.heldBytes(), 16u * 16u * 4u) << "of " << both << " bytes, the own-size copy is left";
  // Drawn scaled again it is simply made again, the same.
  Canvas again;
  ASSERT_TRUE(compositor.Draw(*straight, Quad({4, 4}, {60, 4}, {60, 40}, {4, 40}), kQuad, BlendMode::Alpha,
                              std::nullopt, again.target()));
  Canvas fresh;
  engine::PixmanCompositor other;
  ASSERT_TRUE(other.Draw(*straight, Quad({4, 4}, {60, 4}, {60, 40}, {4, 40}), kQuad, BlendMode::Alpha, std::nullopt,
                         fresh.target()));
  EXPECT_EQ(again.pixels, fresh.pixels);
}

// A slow swell of wide art, 3 % in steps of a fifth of a pixel, on a coarse
// screen and on one twice as dense: the denser one makes about as many
// scaled copies, not twice as many of twice the width, and each frame the
// art is drawn within a pixel of where its corners say at both ends.
TEST(PixmanCompositorTest, ASwellMakesAboutAsManyCopiesOnADenserScreenAndStaysInPlace) {
  auto art = std::make_shared<engine::Texture>(32, 4, "wide");
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 32; ++x) art->SetPixel(x, y, Color(0.2f, 0.6f, 1, 1));
  const auto copiesAt = [&](float side) {
    const int width = static_cast<int>(side * 1.1f), height = 12;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const PixelTarget target{pixels.data(), width, height, width * 4};
    engine::PixmanCompositor compositor;
    const float centre = width / 2.0f + 0.3f;
    for (float grown = 0; grown <= side * 0.03f; grown += 0.2f) {
      std::fill(pixels.begin(), pixels.end(), 0u);
      const float left = centre - (side + grown) / 2, right = centre + (side + grown) / 2;
      EXPECT_TRUE(compositor.Draw(*art, Quad({left, 2}, {right, 2}, {right, 10}, {left, 10}), kQuad,
                                  BlendMode::Alpha, std::nullopt, target));
      int first = width, last = -1;
      for (int x = 0; x < width; ++x)
        if (pixels[static_cast<std::size_t>(6) * width + x] != 0) first = std::min(first, x), last = x;
      EXPECT_LE(std::abs(first - left), 1.5f) << side << " grown by " << grown;
      EXPECT_LE(std::abs(last + 1 - right), 1.5f) << side << " grown by " << grown;
      compositor.EndFrame(300);
    }
    return compositor.scalings();
  };
  const std::uint64_t coarse = copiesAt(700), dense = copiesAt(1400);
  EXPECT_GE(coarse, 15u);
  EXPECT_LE(dense, coarse + coarse / 4) << "copies at 700 pixels: " << coarse;
}

}  // namespace
