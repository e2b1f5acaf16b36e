/*
 * Checks which parts of a drawn quad's bounds ArtRows reports as possibly changed by its art.
 * Reach answers with boxes that leave out clear corners, or with an empty list when the whole
 * bounds must be taken. It can narrow the bounds only once the art's current version has been
 * asked for and a frame has ended, so the tests call Reach, then EndFrame, then Reach again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/render/ArtRows.hpp"
#include "engine/render/Texture.hpp"

namespace {

using engine::Color;
using engine::Rect;
using engine::RenderItem;
using engine::RenderVertex;

constexpr Rect kOutput{0, 0, 400, 400};

// A disc `size` texels across, clear outside it, as round art is.
std::shared_ptr<engine::Texture> Disc(int size) {
  auto texture = std::make_shared<engine::Texture>(size, size, "disc");
  const float middle = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from texel centres, with the radius one texel short of the edge. In a disc of 128
      // the radius is 63 and the centre of column 0 is at least 63.5 away, so the outermost
      // columns and rows stay clear.
      const bool inside = std::hypot(x + 0.5f - middle, y + 0.5f - middle) < middle - 1;
      texture->SetPixel(x, y, Color(0.3f, 0.5f, 0.7f, inside ? 0.6f : 0));
    }
  return texture;
}

// TL, TR, BR, BL of a box, as sprites send them.
std::vector<RenderVertex> Box(float x0, float y0, float x1, float y1) {
  const Color c(1, 1, 1, 1);
  return {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
}

bool Inside(const std::vector<Rect>& rects, float x, float y) {
  for (const Rect& r : rects)
    if (x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax()) return true;
  return false;
}

RenderItem Quad(std::shared_ptr<engine::Texture> texture) {
  RenderItem item;
  item.texture = std::move(texture);
  // Two triangles sharing the diagonal from top left to bottom right, which relies on the corner
  // order Box gives.
  item.indices = {0, 1, 2, 0, 2, 3};
  return item;
}

// Every pixel round art may change lies in its reach, with the margin a
// filtered, snapped draw takes; the clear corners of its box do not.
TEST(ArtRowsTest, TheReachOfRoundArtHoldsEveryTexelItShowsButNotItsClearCorners) {
  const auto disc = Disc(128);
  const RenderItem item = Quad(disc);
  engine::ArtRows rows;
  for (const float scale : {1.0f, 2.0f}) {
    const float side = 128 * scale;
    const std::vector<RenderVertex> drawn = Box(100, 100, 100 + side, 100 + side);
    // The drawn box widened by two pixels on each side.
    const Rect bounds{98, 98, side + 4, side + 4};
    // The answer is dropped: this call only makes the art known, so that it can be scanned after
    // the frame ends.
    rows.Reach(item, drawn, bounds);
    rows.EndFrame();
    const std::vector<Rect> reach = rows.Reach(item, drawn, bounds);
    ASSERT_FALSE(reach.empty()) << scale;
    for (const Rect& r : reach) {
      EXPECT_TRUE(r.x >= bounds.x && r.y >= bounds.y && r.xMax() <= bounds.xMax() && r.yMax() <= bounds.yMax())
          << "within the bounds, scale " << scale;
    }
    // Each shown texel's square on the output, widened by a pixel of filtering and one of snapping.
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        if ((disc->pixels()[static_cast<std::size_t>(y) * 128 + x] >> 24) == 0) continue;
        for (const float dx : {-2.0f, 0.0f, scale + 1.5f})
          for (const float dy : {-2.0f, 0.0f, scale + 1.5f})
            ASSERT_TRUE(Inside(reach, 100 + x * scale + dx, 100 + y * scale + dy))
                << "texel " << x << ", " << y << " at scale " << scale;
      }
    // This point is about 0.64 of a side from the centre, well past the disc's radius of just
    // under half a side.
    EXPECT_FALSE(Inside(reach, 100 + side * 0.05f, 100 + side * 0.05f)) << "a clear corner, scale " << scale;
    int reached = 0;
    for (float y = bounds.y; y < bounds.yMax(); ++y)
      for (float x = bounds.x; x < bounds.xMax(); ++x) reached += Inside(reach, x + 0.5f, y + 0.5f);
    std::printf("scale %g: %zu boxes, %.3f of the bounds\n", scale, reach.size(), reached / (bounds.width * bounds.height));
    // A disc fills about 0.79 of its box, so 0.9 leaves room for the margin and for boxes that
    // follow the curve in steps, yet fails if the whole bounds come back.
    EXPECT_LT(reached, 0.9f * bounds.width * bounds.height) << scale;
  }
}

TEST(ArtRowsTest, ArtDrawnAnyOtherWayOrFullOrNewIsReachedThroughoutItsBounds) {
  const Rect bounds{98, 98, 68, 68};
  auto turned = Box(100, 100, 164, 164);
  // One corner moved down makes the top edge slope, so rows of texels no longer lie along rows of
  // pixels.
  turned[1].position.y += 3;
  auto mirrored = Box(100, 100, 164, 164);
  std::swap(mirrored[0].uv, mirrored[1].uv), std::swap(mirrored[2].uv, mirrored[3].uv);
  auto part = Box(100, 100, 164, 164);
  // Halved coordinates stretch the top left quarter of the art over the whole box.
  for (RenderVertex& v : part) v.uv = v.uv * 0.5f;
  auto full = std::make_shared<engine::Texture>(64, 64, "full");
  // Faint texels at both ends of every row leave nothing to trim at the sides.
  for (int y = 0; y < 64; ++y) full->SetPixel(0, y, Color(1, 1, 1, 0.1f)), full->SetPixel(63, y, Color(1, 1, 1, 0.1f));
  struct Case {
    const char* what;
    std::shared_ptr<engine::Texture> texture;
    std::vector<RenderVertex> vertices;
  };
  const std::vector<Case> cases{
      {"turned", Disc(64), turned},
      {"mirrored", Disc(64), mirrored},
      {"part of the art", Disc(64), part},
      {"something in each band's first and last column", full, Box(100, 100, 164, 164)},
  };
  for (const Case& c : cases) {
    engine::ArtRows rows;
    const RenderItem item = Quad(c.texture);
    // New art gets an empty answer whatever its shape, so only the second call, a frame later,
    // tests the case itself.
    rows.Reach(item, c.vertices, bounds);
    rows.EndFrame();
    EXPECT_TRUE(rows.Reach(item, c.vertices, bounds).empty()) << c.what;
  }
  {
    engine::ArtRows rows;
    RenderItem copy = Quad(Disc(64));
    copy.blend = engine::BlendMode::Opaque;  // writes its clear texels too
    rows.Reach(copy, Box(100, 100, 164, 164), bounds);
    rows.EndFrame();
    EXPECT_TRUE(rows.Reach(copy, Box(100, 100, 164, 164), bounds).empty()) << "a copy";
  }
  engine::ArtRows rows;
  const auto disc = Disc(64);
  const RenderItem item = Quad(disc);
  EXPECT_TRUE(rows.Reach(item, Box(100, 100, 164, 164), bounds).empty()) << "art new this frame is not scanned";
  rows.EndFrame();
  EXPECT_FALSE(rows.Reach(item, Box(100, 100, 164, 164), bounds).empty());
  // The boxes found earlier leave this corner out; using them for the changed art would miss the
  // texel.
  disc->SetPixel(0, 0, Color(1, 0, 0, 1));
  EXPECT_TRUE(rows.Reach(item, Box(100, 100, 164, 164), bounds).empty()) << "a new version waits a frame";
  rows.EndFrame();
  const std::vector<Rect> reach = rows.Reach(item, Box(100, 100, 164, 164), bounds);
  EXPECT_TRUE(Inside(reach, 100, 100)) << "the corner now shows something";
}

}  // namespace
