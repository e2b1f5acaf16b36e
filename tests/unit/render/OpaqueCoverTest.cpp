#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "KeptSurface.hpp"
#include "SpriteScene.hpp"
#include "engine/backends/sdl/SdlRenderBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/OpaqueCover.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::Rect;
using engine::RenderItem;
using engine::RenderVertex;

constexpr Rect kOutput{0, 0, 100, 100};

std::shared_ptr<engine::Texture> Art(float alpha, engine::PixelFormat format = engine::PixelFormat::StraightRgba) {
  auto texture = std::make_shared<engine::Texture>(8, 8, std::vector<std::uint32_t>(), format, "art");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, Color(x / 8.0f, y / 8.0f, 0.5f, x == 3 && y == 5 ? alpha : 1));
  return texture;
}

// TL, TR, BR, BL of a box, as sprites send them.
std::vector<RenderVertex> Box(float x0, float y0, float x1, float y1, float alpha = 1) {
  const Color c(1, 1, 1, alpha);
  return {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
}

using test::SpriteScene;

TEST(OpaqueCoverTest, OnlyAnUnturnedOpaqueQuadOverTheWholeAreaCoversIt) {
  const Rect area{20, 30, 40, 40};
  struct Case {
    const char* what;
    std::shared_ptr<engine::Texture> texture;
    std::vector<RenderVertex> vertices;
    BlendMode blend;
    std::optional<Rect> clip;
    bool covers;
  };
  auto turned = Box(10, 20, 70, 80);
  turned[1].position.y += 3;
  auto crossed = Box(10, 20, 70, 80);
  std::swap(crossed[1], crossed[2]);  // the fan 0 1 2, 0 2 3 would leave half of it out
  const std::vector<Case> cases{
      {"opaque art round the area", Art(1), Box(10, 20, 70, 80), BlendMode::Alpha, std::nullopt, true},
      {"opaque art to the output's edges", Art(1), Box(-5, -5, 100, 100), BlendMode::Alpha, std::nullopt, true},
      {"plain opaque colour", nullptr, Box(10, 20, 70, 80), BlendMode::Opaque, std::nullopt, true},
      {"one see-through texel", Art(0.5f), Box(10, 20, 70, 80), BlendMode::Alpha, std::nullopt, false},
      // Rasterised art is kept premultiplied: its alpha reads the same.
      {"opaque premultiplied art", Art(1, engine::PixelFormat::PremultipliedArgb), Box(10, 20, 70, 80),
       BlendMode::Alpha, std::nullopt, true},
      {"premultiplied art with a see-through texel", Art(0.5f, engine::PixelFormat::PremultipliedArgb),
       Box(10, 20, 70, 80), BlendMode::Alpha, std::nullopt, false},
      {"faded", Art(1), Box(10, 20, 70, 80, 0.9f), BlendMode::Alpha, std::nullopt, false},
      {"added light", Art(1), Box(10, 20, 70, 80), BlendMode::Additive, std::nullopt, false},
      {"a pixel short of the area", Art(1), Box(10, 20, 60.5f, 80), BlendMode::Alpha, std::nullopt, false},
      {"turned", Art(1), turned, BlendMode::Alpha, std::nullopt, false},
      {"corners out of order", Art(1), crossed, BlendMode::Alpha, std::nullopt, false},
      {"clipped inside the area", Art(1), Box(10, 20, 70, 80), BlendMode::Alpha, Rect{0, 0, 40, 100}, false},
  };
  engine::OpaqueCover cover;
  for (const Case& c : cases) {
    RenderItem item;
    item.texture = c.texture;
    item.blend = c.blend;
    item.indices = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(cover.Covers(item, c.vertices, c.clip, area, kOutput), c.covers) << c.what;
  }
  // The canvas's two plain triangles cover as the indexed quad does.
  RenderItem canvas;
  canvas.texture = Art(1);
  const auto b = Box(10, 20, 70, 80);
  EXPECT_TRUE(cover.Covers(canvas, {b[0], b[1], b[2], b[0], b[2], b[3]}, std::nullopt, area, kOutput));
}

TEST(OpaqueCoverTest, ArtThatTurnsSeeThroughStopsCovering) {
  engine::OpaqueCover cover;
  RenderItem item;
  item.texture = Art(1);
  item.indices = {0, 1, 2, 0, 2, 3};
  const Rect area{20, 30, 40, 40};
  EXPECT_TRUE(cover.Covers(item, Box(10, 20, 70, 80), std::nullopt, area, kOutput));
  item.texture->SetPixel(0, 0, Color(1, 1, 1, 0.2f));
  EXPECT_FALSE(cover.Covers(item, Box(10, 20, 70, 80), std::nullopt, area, kOutput)) << "the new version is looked at";
}

// Over an opaque background the clear colour and what lies under it are
// skipped; the pixels must still be those of a frame drawn whole, also where
// the background stops being opaque or goes.
TEST(OpaqueCoverTest, RedrawingOverAnOpaqueBackgroundGivesTheWholeFramesPixels) {
  SpriteScene scene;
  engine::Engine& engine = scene.engine;
  auto backdrop = Art(1);
  auto* background = scene.Sprite("Background", backdrop, {0, 0, 0}, 0, 0.5f);  // far larger than the screen
  auto* under = scene.Sprite("Under", Art(0.3f), {-1, -1, 0}, 1, 4);
  auto* ball = scene.Sprite("Ball", Art(0.3f), {0.5f, 0, 0}, 2, 4);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  test::KeptSurface kept(180, 320);
  ASSERT_TRUE(renderer.DrawIfChanged(kept.backend()));
  for (int step = 1; step <= 8; ++step) {
    ball->transform()->SetLocalPosition({0.5f + step * 0.21f, step * 0.11f, 0});
    under->transform()->SetLocalPosition({-1 + step * 0.05f, -1, 0});
    if (step == 4) backdrop->SetPixel(2, 2, Color(0, 0, 0, 0.5f));  // now the clear colour shows through
    if (step == 6) background->gameObject()->SetActive(false);
    ASSERT_TRUE(renderer.DrawIfChanged(kept.backend())) << step;
    test::KeptSurface whole(180, 320);
    renderer.DrawFrame(whole.backend(), false);
    EXPECT_EQ(kept.DifferingFrom(whole), 0) << "step " << step;
  }
}

// A ball: a body at full alpha inside a soft rim, `size` texels across,
// the body from `rim` texels in.
std::shared_ptr<engine::Texture> Ball(int size, int rim) {
  auto texture = std::make_shared<engine::Texture>(size, size, "ball");
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool body = x >= rim && y >= rim && x < size - rim && y < size - rim;
      texture->SetPixel(x, y, Color(0.2f + 0.6f * x / size, 0.3f, 0.8f - 0.5f * y / size, body ? 1 : 0.4f));
    }
  return texture;
}

TEST(OpaqueCoverTest, TheOpaqueMiddleOfUprightArtIsFoundOnceItHoldsKeptInsideItsFilteredEdge) {
  // 128 texels with the body from 12 in: whole blocks of 8 from 16 to 112.
  struct Case {
    const char* what;
    std::vector<RenderVertex> vertices;
    BlendMode blend;
    std::optional<Rect> clip;
    std::optional<Rect> middle;
  };
  auto bent = Box(100, 100, 228, 228);
  bent[1].position.y += 3;
  auto mirrored = Box(100, 100, 228, 228);
  std::swap(mirrored[0].uv, mirrored[1].uv), std::swap(mirrored[2].uv, mirrored[3].uv);
  auto part = Box(100, 100, 228, 228);
  for (RenderVertex& v : part) v.uv = v.uv * 0.5f;  // a quarter of the art, not its own corners
  const Rect output{0, 0, 400, 400};
  const std::vector<Case> cases{
      // Filtering reaches a texel (one pixel here) and a draw snaps to whole pixels.
      {"at its own size", Box(100, 100, 228, 228), BlendMode::Alpha, std::nullopt, Rect{119, 119, 90, 90}},
      {"twice its size: a texel is two pixels", Box(100, 100, 356, 356), BlendMode::Alpha, std::nullopt,
       Rect{136, 136, 184, 184}},
      {"clipped", Box(100, 100, 228, 228), BlendMode::Alpha, Rect{150.5f, 0, 400, 400}, Rect{151, 119, 58, 90}},
      {"past the output's edge", Box(300, 100, 428, 228), BlendMode::Alpha, std::nullopt, Rect{319, 119, 81, 90}},
      {"clipped to a sliver", Box(100, 100, 228, 228), BlendMode::Alpha, Rect{0, 0, 140, 400}, std::nullopt},
      {"faded", Box(100, 100, 228, 228, 0.95f), BlendMode::Alpha, std::nullopt, std::nullopt},
      {"added light", Box(100, 100, 228, 228), BlendMode::Additive, std::nullopt, std::nullopt},
      {"not a parallelogram", bent, BlendMode::Alpha, std::nullopt, std::nullopt},
      // Drawn through the same filter, inside the same margins.
      {"mirrored", mirrored, BlendMode::Alpha, std::nullopt, Rect{119, 119, 90, 90}},
      {"part of the art", part, BlendMode::Alpha, std::nullopt, std::nullopt},
  };
  engine::OpaqueCover cover;
  RenderItem item;
  item.texture = Ball(128, 12);
  item.indices = {0, 1, 2, 0, 2, 3};
  EXPECT_FALSE(cover.OpaqueMiddle(item, Box(100, 100, 228, 228), std::nullopt, output))
      << "art new this frame is not scanned";
  cover.EndFrame();
  for (const Case& c : cases) {
    item.blend = c.blend;
    const std::optional<Rect> middle = cover.OpaqueMiddle(item, c.vertices, c.clip, output);
    ASSERT_EQ(middle.has_value(), c.middle.has_value()) << c.what;
    if (middle) {
      EXPECT_EQ(*middle, *c.middle) << c.what;
    }
  }
  item.blend = BlendMode::Alpha;
  item.texture->SetPixel(64, 64, Color(1, 1, 1, 0.5f));
  EXPECT_FALSE(cover.OpaqueMiddle(item, Box(100, 100, 228, 228), std::nullopt, output))
      << "a new version waits a frame";
  cover.EndFrame();
  const std::optional<Rect> around = cover.OpaqueMiddle(item, Box(100, 100, 228, 228), std::nullopt, output);
  ASSERT_TRUE(around);
  EXPECT_TRUE(around->xMax() <= 100 + 64 - 3 || around->x >= 100 + 72 + 3 || around->yMax() <= 100 + 64 - 3 ||
              around->y >= 100 + 72 + 3)
      << "the middle keeps clear of the see-through texel";
  item.texture = Ball(128, 64);  // nothing at full alpha
  EXPECT_FALSE(cover.OpaqueMiddle(item, Box(100, 100, 228, 228), std::nullopt, output));
  cover.EndFrame();
  EXPECT_FALSE(cover.OpaqueMiddle(item, Box(100, 100, 228, 228), std::nullopt, output));
}

// `box` turned by `degrees` round its middle.
std::vector<RenderVertex> Turned(std::vector<RenderVertex> box, float degrees) {
  const float turn = degrees * 3.14159265f / 180, cosine = std::cos(turn), sine = std::sin(turn);
  engine::Vector2 middle{0, 0};
  for (const RenderVertex& v : box) middle += v.position * 0.25f;
  for (RenderVertex& v : box) {
    const engine::Vector2 from = v.position - middle;
    v.position = middle + engine::Vector2{from.x * cosine - from.y * sine, from.x * sine + from.y * cosine};
  }
  return box;
}

// A leaning ball: the middle must lie inside its body as drawn, clear of
// the texels a bilinear sample reaches past it, and still hide most of it.
TEST(OpaqueCoverTest, TheOpaqueMiddleOfTurnedArtLiesInsideItsBodyAsDrawn) {
  engine::OpaqueCover cover;
  RenderItem item;
  item.texture = Ball(128, 12);  // whole blocks at full alpha from texel 16 to 112
  item.indices = {0, 1, 2, 0, 2, 3};
  const Rect output{0, 0, 400, 400};
  cover.OpaqueMiddle(item, Box(100, 100, 228, 228), std::nullopt, output);
  cover.EndFrame();
  for (const float degrees : {2.5f, -2.5f, 10.0f, 45.0f, 170.0f}) {
    for (const float scale : {1.0f, 2.0f}) {
      const std::vector<RenderVertex> drawn = Turned(Box(100, 100, 100 + 128 * scale, 100 + 128 * scale), degrees);
      const std::optional<Rect> middle = cover.OpaqueMiddle(item, drawn, std::nullopt, output);
      ASSERT_TRUE(middle) << degrees << " degrees";
      // Texel coordinates of a point, from the drawn corners (0,0), (1,0), (0,1).
      const engine::Vector2 origin = drawn[0].position, u = drawn[1].position - origin, v = drawn[3].position - origin;
      const float det = u.x * v.y - v.x * u.y;
      for (const engine::Vector2 p : {engine::Vector2{middle->x, middle->y}, engine::Vector2{middle->xMax(), middle->y},
                                      engine::Vector2{middle->x, middle->yMax()},
                                      engine::Vector2{middle->xMax(), middle->yMax()}}) {
        const engine::Vector2 d = p - origin;
        const float s = 128 * (d.x * v.y - v.x * d.y) / det, t = 128 * (u.x * d.y - d.x * u.y) / det;
        EXPECT_TRUE(s >= 17.5f && s <= 110.5f && t >= 17.5f && t <= 110.5f)
            << degrees << " degrees, scale " << scale << ": a corner reads texel " << s << ", " << t;
      }
      // The upright box inside a square turned by a small angle keeps most of it.
      if (degrees == 2.5f) {
        EXPECT_GT(middle->width, 0.9f * 90 * scale);
      }
    }
  }
}

// What lies under the body of a ball is skipped, the clear colour included;
// the pixels must still be those of a frame drawn whole while the ball
// floats, swells and leans over a picture and a sprite under it, and where
// its body stops being opaque.
TEST(OpaqueCoverTest, RedrawingUnderTheOpaqueMiddleOfABallGivesTheWholeFramesPixels) {
  SpriteScene scene;
  engine::Engine& engine = scene.engine;
  scene.Sprite("Under", Art(0.3f), {-0.5f, -0.5f, 0}, 0, 2);
  auto art = Ball(128, 12);
  auto* ball = scene.Sprite("Ball", art, {0, 0, 0}, 1, 50);
  scene.Sprite("Over", Art(0.3f), {0.3f, 0.2f, 0}, 2, 8);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  test::KeptSurface kept(180, 320);
  ASSERT_TRUE(renderer.DrawIfChanged(kept.backend()));
  for (int step = 1; step <= 10; ++step) {
    ball->transform()->SetLocalPosition({step * 0.013f, step * 0.07f, 0});
    ball->transform()->SetLocalScale({1 + step * 0.03f, 1 + step * 0.03f, 1});
    // Leaning from the fourth step, as the ball does while floating.
    ball->transform()->SetLocalEulerAngles({0, 0, step < 4 ? 0.0f : 2.5f * static_cast<float>(step - 6)});
    if (step == 6) art->SetPixel(60, 60, Color(0, 1, 0, 0.2f));
    ASSERT_TRUE(renderer.DrawIfChanged(kept.backend())) << step;
    test::KeptSurface whole(180, 320);
    renderer.DrawFrame(whole.backend(), false);
    EXPECT_EQ(kept.DifferingFrom(whole), 0) << "step " << step;
  }
}

}  // namespace
