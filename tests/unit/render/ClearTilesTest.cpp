#include "engine/render/ClearTiles.hpp"

#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/PixmanCompositor.hpp"
#include "engine/render/Texture.hpp"

namespace {

using engine::ClearTiles;
constexpr int kT = ClearTiles::kTile;

bool operator==(const ClearTiles::Box& a, const ClearTiles::Box& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Clear art 3 tiles wide (the last one partial) and 2 high, with texels
// that hold something at the edges of tiles, where an off-by-one would lose them.
std::vector<std::uint32_t> Sparse(int width, int height) {
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * height, 0);
  const auto put = [&](int x, int y) { texels[static_cast<std::size_t>(y) * width + x] = 0x01000000u; };
  put(kT - 1, 0);           // last column of tile (0, 0)
  put(kT, kT);              // first texel of tile (1, 1)
  put(width - 1, kT + 1);   // the partial tile (2, 1)
  return texels;
}

TEST(ClearTilesTest, RunsOfTilesThatHoldSomethingAreFoundAndClippedToTheBoxAsked) {
  const int width = 2 * kT + 5, height = 2 * kT;
  const std::vector<std::uint32_t> texels = Sparse(width, height);
  const ClearTiles tiles(texels.data(), width, height);
  struct Case {
    const char* what;
    ClearTiles::Box within;
    std::vector<ClearTiles::Box> drawn;
  };
  const std::vector<Case> cases{
      {"the whole picture", {0, 0, width, height}, {{0, 0, kT, kT}, {kT, kT, width, height}}},
      {"past every edge", {-9, -9, width + 9, height + 9}, {{0, 0, kT, kT}, {kT, kT, width, height}}},
      {"a corner of two tiles", {kT - 3, kT - 3, kT + 3, kT + 3}, {{kT - 3, kT - 3, kT, kT}, {kT, kT, kT + 3, kT + 3}}},
      {"only clear tiles", {kT, 0, width, kT}, {}},
      {"outside the picture", {width, 0, width + 40, height}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<ClearTiles::Box> drawn = tiles.Drawn(c.within);
    ASSERT_EQ(drawn.size(), c.drawn.size()) << c.what;
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(drawn[i] == c.drawn[i]) << c.what << ", box " << i;
  }
  EXPECT_FALSE(tiles.allClear());
  const std::vector<std::uint32_t> clear(16 * 16, 0);
  EXPECT_TRUE(ClearTiles(clear.data(), 16, 16).allClear());
}

// Upright art drawn only where its tiles hold something leaves the target as
// the same art drawn with every tile in play: a few dots over a busy
// backdrop, each way an upright draw at the art's own size is made. The
// reference holds one texel of the faintest black at the corner of each
// clear tile, which keeps the tile in play; those pixels are not compared.
TEST(ClearTilesTest, UprightArtDrawnByItsTilesLeavesTheTargetAsEveryTileDrawn) {
  const int size = 3 * kT + 7, screen = 2 * kT + 40;
  const auto dots = [&](bool marked) {
    auto art = std::make_shared<engine::Texture>(size, size, marked ? "dots, every tile held" : "dots");
    for (int y = 0; y < size; y += kT - 1)
      for (int x = 0; x < size; x += 2 * kT + 1) art->SetPixel(x, y, engine::Color(0.9f, 0.3f, 0.1f, 0.7f));
    art->SetPixel(size - 1, size - 1, engine::Color(0.2f, 0.8f, 0.4f, 1));
    if (marked)
      for (int y = 0; y < size; y += kT)
        for (int x = 0; x < size; x += kT)
          if (art->GetPixel(x, y).a == 0) art->SetPixel(x, y, engine::Color(0, 0, 0, 1.0f / 255));
    return art;
  };
  const auto art = dots(false), marked = dots(true);
  struct Case {
    const char* what;
    int left, top;
    engine::Color tint;
    engine::BlendMode blend;
    std::optional<engine::Rect> clip;
  };
  const std::vector<Case> cases{
      {"plain", 3, 5, engine::Color::White(), engine::BlendMode::Alpha, std::nullopt},
      {"partly off the target", -kT - 3, -5, engine::Color::White(), engine::BlendMode::Alpha, std::nullopt},
      {"faded and tinted", 4, 1, engine::Color(1, 0.5f, 0.25f, 0.6f), engine::BlendMode::Alpha, std::nullopt},
      {"added", 1, 4, engine::Color(1, 1, 1, 0.8f), engine::BlendMode::Additive, std::nullopt},
      {"clipped", 0, 0, engine::Color::White(), engine::BlendMode::Alpha, engine::Rect(kT + 2, 5, kT, kT + 9)},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> backdrop(static_cast<std::size_t>(screen) * screen);
    for (std::size_t i = 0; i < backdrop.size(); ++i)
      backdrop[i] = 0xFF000000u | static_cast<std::uint32_t>((i * 2654435761u) >> 8);
    const auto draw = [&](const engine::Texture& picture) {
      std::vector<std::uint32_t> pixels = backdrop;
      const float l = static_cast<float>(c.left), t = static_cast<float>(c.top);
      const float r = l + static_cast<float>(size), b = t + static_cast<float>(size);
      const std::vector<engine::RenderVertex> quad{
          {{l, t}, c.tint, {0, 0}}, {{r, t}, c.tint, {1, 0}}, {{r, b}, c.tint, {1, 1}}, {{l, b}, c.tint, {0, 1}}};
      engine::PixmanCompositor compositor;
      EXPECT_TRUE(compositor.Draw(picture, quad, {0, 1, 2, 0, 2, 3}, c.blend, c.clip,
                                  {pixels.data(), screen, screen, screen * 4}))
          << c.what;
      return pixels;
    };
    const std::vector<std::uint32_t> drawn = draw(*art), reference = draw(*marked);
    int differing = 0, compared = 0;
    for (int y = 0; y < screen; ++y)
      for (int x = 0; x < screen; ++x) {
        const int ax = x - c.left, ay = y - c.top;
        if (ax >= 0 && ay >= 0 && ax % kT == 0 && ay % kT == 0) continue;  // a marker's pixel
        ++compared;
        differing += drawn[static_cast<std::size_t>(y) * screen + x] != reference[static_cast<std::size_t>(y) * screen + x];
      }
    EXPECT_EQ(differing, 0) << c.what << " (of " << compared << " pixels)";
    EXPECT_NE(drawn, backdrop) << c.what << ": the dots were drawn";
  }
}

// Art scaled to another size is drawn from a copy in which only the tiles
// its art reaches were scaled: the copy, and the draw made from it, must be
// what one bilinear pass over the whole art gives. Dots sit on tile edges
// and the art's own edges, where a tile missed by one would lose a sample.
TEST(ClearTilesTest, ArtScaledByTheTilesItReachesIsArtScaledWhole) {
  const int side = 3 * kT + 7, screen = 4 * kT + 20;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(side) * side, 0);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {0, 0}, {kT - 1, kT}, {2 * kT, 2 * kT - 1}, {side - 1, kT + 3}, {kT + 5, side - 1}, {side - 1, side - 1}})
    texels[static_cast<std::size_t>(y) * side + x] = 0xB0602010u;  // premultiplied: no channel past alpha
  const auto art =
      std::make_shared<engine::Texture>(side, side, texels, engine::PixelFormat::PremultipliedArgb, "dots");
  const ClearTiles artTiles(texels.data(), side, side);
  struct Case {
    const char* what;
    int width, height;
  };
  const std::vector<Case> cases{
      {"to about half", 53, 57}, {"a texel smaller", side - 1, side - 1}, {"a little larger", side + 3, side + 1},
      {"wider and shorter", 2 * side - 9, kT + 2}, {"to a third", 37, 35}};
  for (const Case& c : cases) {
    // The whole art scaled in one pass, as a stretch with its edges padded.
    std::vector<std::uint32_t> whole(static_cast<std::size_t>(c.width) * c.height);
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, side, side, texels.data(), side * 4);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, c.width, c.height, whole.data(), c.width * 4);
    pixman_transform scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(side) / c.width),
                                pixman_double_to_fixed(static_cast<double>(side) / c.height));
    pixman_image_set_transform(from, &scale);
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, c.width, c.height);

    const ClearTiles found(whole.data(), c.width, c.height, artTiles.Scaled(c.width, c.height));
    const ClearTiles scanned(whole.data(), c.width, c.height);
    const auto same = [](const std::vector<ClearTiles::Box>& a, const std::vector<ClearTiles::Box>& b) {
      return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                        [](const ClearTiles::Box& x, const ClearTiles::Box& y) { return x == y; });
    };
    EXPECT_TRUE(same(found.Drawn({0, 0, c.width, c.height}), scanned.Drawn({0, 0, c.width, c.height})))
        << c.what << ": the tiles found from the art's are the tiles the copy holds";

    std::vector<std::uint32_t> backdrop(static_cast<std::size_t>(screen) * screen);
    for (std::size_t i = 0; i < backdrop.size(); ++i)
      backdrop[i] = 0xFF000000u | static_cast<std::uint32_t>((i * 2654435761u) >> 8);
    const int left = 5, top = 3;
    std::vector<std::uint32_t> expected = backdrop;
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, screen, screen, expected.data(), screen * 4);
    pixman_image_composite32(PIXMAN_OP_OVER, to, nullptr, target, 0, 0, 0, 0, left, top, c.width, c.height);
    pixman_image_unref(target);
    pixman_image_unref(to);
    pixman_image_unref(from);

    std::vector<std::uint32_t> drawn = backdrop;
    const float l = left, t = top, r = l + static_cast<float>(c.width), b = t + static_cast<float>(c.height);
    const engine::Color white = engine::Color::White();
    engine::PixmanCompositor compositor;
    const std::vector<engine::RenderVertex> quad{
        {{l, t}, white, {0, 0}}, {{r, t}, white, {1, 0}}, {{r, b}, white, {1, 1}}, {{l, b}, white, {0, 1}}};
    ASSERT_TRUE(compositor.Draw(*art, quad, {0, 1, 2, 0, 2, 3}, engine::BlendMode::Alpha, std::nullopt,
                                {drawn.data(), screen, screen, screen * 4}))
        << c.what;
    EXPECT_EQ(drawn, expected) << c.what;
    EXPECT_NE(drawn, backdrop) << c.what << ": the dots were drawn";
  }
}

}  // namespace
