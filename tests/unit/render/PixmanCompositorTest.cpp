#include <gtest/gtest.h>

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
  Canvas canvas;
  engine::PixmanCompositor compositor;
  struct Case {
    const char* what;
    std::vector<RenderVertex> quad;
    BlendMode blend;
  };
  std::vector<RenderVertex> partUv = Quad({8, 8}, {40, 8}, {40, 24}, {8, 24});
  partUv[1].uv = {0.5f, 0};
  partUv[2].uv = {0.5f, 1};
  const std::vector<Case> cases{
      {"not a parallelogram", Quad({8, 8}, {40, 8}, {50, 30}, {8, 24}), BlendMode::Alpha},
      {"a coloured tint", Quad({8, 8}, {40, 8}, {40, 24}, {8, 24}, Color(1, 0, 0, 1)), BlendMode::Alpha},
      {"part of the texture", partUv, BlendMode::Alpha},
      {"an opaque copy", Quad({8, 8}, {40, 8}, {40, 24}, {8, 24}), BlendMode::Opaque},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(compositor.Draw(*texture, c.quad, kQuad, c.blend, std::nullopt, canvas.target())) << c.what;
  }
  EXPECT_EQ(canvas.at(20, 16), 0xFF000000u) << "nothing was drawn";
}

}  // namespace
