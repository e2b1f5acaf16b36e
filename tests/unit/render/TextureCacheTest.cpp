/*
 * Exercises the texture cache against real files: the fixture writes a temporary folder with one
 * sound SVG, one cut-off SVG and a PNG that is only text, and a test body builds its own cache.
 * The tests follow art from the first request, through drawing put off until the pixels are read,
 * to being dropped by budget or idle frames. Weak pointers watch textures without holding them,
 * strong ones keep them in use, and the log shows whether bad art was tried again or served from
 * the cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/storage/Resources.hpp"

namespace {

using engine::TextureCache;

// The art is 1:2, with an opaque red upper half and a blue lower half at half alpha, so a sampled
// pixel tells which half it came from and whether alpha was kept.
constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20" viewBox="0 0 10 20">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="0" y="10" width="10" height="10" fill="#0000ff" fill-opacity="0.5"/></svg>)";

class TextureCacheTest : public ::testing::Test {
 protected:
  TextureCacheTest() {
    // The process id keeps test processes running side by side out of each other's folder; tests
    // within one process use the same path in turn, each removing it at the end.
    root = std::filesystem::temp_directory_path() / ("orbalis-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "art");
    Write("art/two.svg", kRedSquare);
    Write("art/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=");
    Write("art/noise.png", "not a png at all");
    engine::Log::Clear();
  }
  ~TextureCacheTest() override {
    // The error_code form does not throw on a file system error, which would end the program from
    // a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // The temporary stream is closed at the end of the statement, so the file is written out before
  // a test reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root / name, std::ios::binary) << text; }
  bool Logged(const std::string& text) const {
    for (const auto& e : engine::Log::Entries())
      if (e.level == engine::LogLevel::Warning && e.text.find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path root;
  engine::Resources resources{{}};
};

TEST_F(TextureCacheTest, RasterisesAtTheAskedSizeAndReusesIt) {
  engine::Resources found({root});
  TextureCache cache(&found);
  auto big = cache.GetSvg("art/two.svg", 40, 80);
  ASSERT_EQ(big->width(), 40);
  ASSERT_EQ(big->height(), 80);
  EXPECT_FALSE(big->isPlaceholder());
  EXPECT_EQ(cache.GetSvg("art/two.svg", 40, 80), big) << "same path and size: the same texture";
  auto small = cache.GetSvg("art/two.svg", 10, 20);
  EXPECT_NE(small, big);
  EXPECT_EQ(small->width(), 10);
  // The art is 10 x 20, so a width of 20 gives a height of 20 * 20 / 10 = 40.
  EXPECT_EQ(cache.GetSvg("art/two.svg", 20)->height(), 40) << "one side given keeps the aspect";

  // At 40 x 80 the red half fills rows 0 to 39 and the blue one rows 40 to 79; rows 20 and 60 are
  // far from the edge between them.
  const engine::Color top = big->GetPixel(20, 20);
  EXPECT_NEAR(top.r, 1, 0.01f);
  EXPECT_NEAR(top.b, 0, 0.01f);
  EXPECT_NEAR(top.a, 1, 0.01f);
  // Half-transparent blue reads back as straight colour, though the texels
  // are kept premultiplied as cairo drew them, ready for the compositor.
  const engine::Color bottom = big->GetPixel(20, 60);
  EXPECT_NEAR(bottom.b, 1, 0.02f);
  EXPECT_NEAR(bottom.a, 0.5f, 0.02f);
  ASSERT_TRUE(big->premultiplied());
  // Row 60 times a width of 40, plus column 20. An alpha of 0.5 is level 127.5, hence 128 give or
  // take one.
  const std::uint32_t texel = big->pixels()[60 * 40 + 20];
  EXPECT_NEAR(static_cast<int>(texel >> 24), 128, 1);
  EXPECT_EQ(texel & 0xFF, texel >> 24) << "blue times its alpha";
  EXPECT_EQ(texel & 0x00FFFF00u, 0u) << "no red or green";
}

TEST_F(TextureCacheTest, ArtOfAKnownSizeIsRasterisedWhenFirstReadAsItWouldBeAtOnce) {
  engine::Resources found({root});
  TextureCache cache(&found);
  auto later = cache.GetSvg("art/two.svg", 30, 50);
  EXPECT_FALSE(later->ready()) << "asked for, not yet drawn";
  EXPECT_EQ(cache.bytes(), 30u * 50u * 4u) << "the cache counts what it will take";
  const auto atOnce = TextureCache::RasteriseSvgData(kRedSquare, 30, 50, "art/two.svg");
  EXPECT_EQ(later->pixels(), atOnce->pixels());
  EXPECT_TRUE(later->premultiplied());
  // Missing art is known at once, and so is art whose size needs the file.
  EXPECT_TRUE(cache.GetSvg("art/missing.svg", 30, 50)->ready());
  EXPECT_TRUE(cache.GetSvg("art/two.svg", 30)->ready());
}

TEST_F(TextureCacheTest, ArtFillsASizeOfAnotherAspectToItsEdges) {
  engine::Resources found({root});
  TextureCache cache(&found);
  // The art is 1:2; asked for 1:1 and 1:3 it is stretched, not letterboxed with clear strips.
  for (const auto& [width, height] : {std::pair{40, 40}, std::pair{30, 90}}) {
    auto texture = cache.GetSvg("art/two.svg", width, height);
    ASSERT_EQ(texture->width(), width);
    // Kept in aspect, the art would leave 10 clear columns on each side at 40 x 40 and 15 clear
    // rows above and below at 30 x 90, so the four corners catch both.
    for (int x : {0, width - 1}) {
      EXPECT_NEAR(texture->GetPixel(x, 0).a, 1, 0.01f) << width << "x" << height << ", top edge at " << x;
      EXPECT_NEAR(texture->GetPixel(x, height - 1).a, 0.5f, 0.02f) << width << "x" << height << ", bottom at " << x;
    }
  }
}

TEST_F(TextureCacheTest, BadArtLogsOnceAndDrawsAVisiblePlaceholder) {
  engine::Resources found({root});
  TextureCache cache(&found);
  struct Case {
    const char* path;
    const char* warning;
  };
  for (const Case& c : {Case{"art/missing.svg", "[TextureCache] art 'art/missing.svg' not found"},
                        Case{"art/broken.svg", "[TextureCache] cannot read SVG 'art/broken.svg'"},
                        Case{"art/noise.png", "[TextureCache] image 'art/noise.png' cannot be decoded"},
                        Case{"art/missing.png", "[TextureCache] image 'art/missing.png' not found"}}) {
    engine::Log::Clear();
    auto texture = cache.Get(c.path, 32, 32);
    ASSERT_TRUE(texture) << c.path;
    // Reading this flag also makes art whose drawing was put off, so a warning that comes from
    // drawing is in the log before it is looked for.
    EXPECT_TRUE(texture->isPlaceholder()) << c.path;
    EXPECT_GT(texture->GetPixel(0, 0).a, 0.99f) << c.path << ": a placeholder is opaque, so it is seen";
    EXPECT_TRUE(Logged(c.warning)) << c.path;
    engine::Log::Clear();
    EXPECT_EQ(cache.Get(c.path, 32, 32), texture);
    EXPECT_FALSE(Logged("[TextureCache]")) << c.path << ": the second ask is served from the cache";
  }
}

// Art of 10 x 20 pixels (or 20 x 10, 5 x 40, 40 x 5): 800 bytes each.
constexpr std::size_t kArtBytes = 10 * 20 * 4;

TEST_F(TextureCacheTest, PastItsBudgetTheCacheDropsTheUnheldArtAskedForLeastRecently) {
  engine::Resources found({root});
  TextureCache cache(&found);
  cache.SetBudget(3 * kArtBytes);
  // Only a weak pointer is kept, so once the statement ends the cache alone keeps the texture
  // alive and is free to drop it.
  std::weak_ptr<engine::Texture> first = cache.GetSvg("art/two.svg", 10, 20);
  std::weak_ptr<engine::Texture> second = cache.GetSvg("art/two.svg", 20, 10);
  std::weak_ptr<engine::Texture> third = cache.GetSvg("art/two.svg", 5, 40);
  EXPECT_EQ(cache.GetSvg("art/two.svg", 10, 20), first.lock()) << "asked again: the first is now the most recent";
  // A fourth 800 bytes would make 3200 against a budget of 2400. The order of asking is now
  // second, third, first, so the second goes.
  std::weak_ptr<engine::Texture> fourth = cache.GetSvg("art/two.svg", 40, 5);
  EXPECT_TRUE(second.expired()) << "the least recently asked for goes";
  for (const auto& kept : {first, third, fourth}) EXPECT_FALSE(kept.expired());
  EXPECT_LE(cache.bytes(), cache.budget());
  EXPECT_EQ(cache.size(), 3u);

  // Room for one: the third goes, then the first, and the fourth, asked for last, remains.
  cache.SetBudget(kArtBytes);
  EXPECT_TRUE(first.expired() && third.expired()) << "a smaller budget drops at once, oldest first";
  EXPECT_FALSE(fourth.expired());
  EXPECT_EQ(cache.bytes(), kArtBytes);
}

TEST_F(TextureCacheTest, HeldArtOutlivesTheBudgetAndArtMadeAgainHasTheSamePixels) {
  engine::Resources found({root});
  TextureCache cache(&found);
  cache.SetBudget(0);
  engine::TexturePtr held = cache.GetSvg("art/two.svg", 10, 20);
  engine::TexturePtr other = cache.GetSvg("art/two.svg", 20, 40);
  EXPECT_EQ(cache.size(), 2u) << "both are in use: neither goes, whatever the budget";
  EXPECT_EQ(cache.GetSvg("art/two.svg", 10, 20), held) << "art in use is the same texture, not a second copy";
  // 800 bytes for 10 x 20 plus 3200 for 20 x 40.
  EXPECT_EQ(cache.bytes(), 5 * kArtBytes);

  const std::vector<std::uint32_t> pixels = held->pixels();
  const std::uint64_t id = held->id();
  held.reset();
  other.reset();
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 0u) << "let go by their holders, they go at the next frame";
  EXPECT_EQ(cache.bytes(), 0u);
  engine::TexturePtr again = cache.GetSvg("art/two.svg", 10, 20);
  // Ids are compared, not addresses, as a new texture may be given the memory of the freed one.
  EXPECT_NE(again->id(), id) << "made afresh, so a backend uploads it anew";
  EXPECT_EQ(again->pixels(), pixels);
}

TEST_F(TextureCacheTest, UnheldArtNotAskedForInAWhileGoesUnderTheBudget) {
  engine::Resources found({root});
  TextureCache cache(&found);
  std::weak_ptr<engine::Texture> idle = cache.GetSvg("art/two.svg", 10, 20);
  std::weak_ptr<engine::Texture> asked = cache.GetSvg("art/two.svg", 20, 40);
  engine::TexturePtr held = cache.GetSvg("art/two.svg", 30, 60);
  // Runs kIdleFrames + 1 frames, one past the idle limit. The budget is left at its default, so
  // age is what drops art here.
  for (std::uint64_t frame = 0; frame <= TextureCache::kIdleFrames; ++frame) {
    cache.GetSvg("art/two.svg", 20, 40);
    cache.EndFrame();
  }
  EXPECT_TRUE(idle.expired());
  EXPECT_FALSE(asked.expired()) << "asked for every frame";
  EXPECT_EQ(cache.size(), 2u) << "the held one stays, asked for or not";
}

TEST_F(TextureCacheTest, BrokenArtDroppedAndAskedForAgainIsAPlaceholderAgain) {
  engine::Resources found({root});
  TextureCache cache(&found);
  cache.SetBudget(0);
  for (const char* path : {"art/broken.svg", "art/noise.png", "art/missing.svg"}) {
    std::weak_ptr<engine::Texture> first = cache.Get(path, 32, 32);
    cache.EndFrame();
    EXPECT_TRUE(first.expired()) << path << ": over a budget of nothing, unheld art goes by the next frame";
    engine::Log::Clear();
    engine::TexturePtr again = cache.Get(path, 32, 32);
    ASSERT_TRUE(again) << path;
    EXPECT_TRUE(again->isPlaceholder()) << path;
    EXPECT_TRUE(Logged("[TextureCache]")) << path << ": the warning comes again with the art made again";
  }
}

TEST_F(TextureCacheTest, TheDefaultBudgetGrowsWithAScreenLargerThanAPhonesAndASetOneStays) {
  constexpr std::size_t kPhone = TextureCache::kDefaultBudgetBytes;
  const struct {
    engine::PixelSize screen;
    std::size_t budget;
  } cases[] = {
      {{1080, 1920}, kPhone},
      {{720, 1280}, kPhone},  // never less than a phone's
      {{1440, 2560}, kPhone * 1440 * 2560 / (1080 * 1920)},
      {{0, 0}, kPhone},
  };
  // One cache takes every case in turn, so the last also shows the budget coming back down after
  // the larger screen; 1440 x 2560 has 16/9 the pixels of 1080 x 1920.
  TextureCache cache(nullptr);
  for (const auto& c : cases) {
    cache.FitBudgetToScreen(c.screen);
    EXPECT_EQ(cache.budget(), c.budget) << c.screen.width << "x" << c.screen.height;
  }
  cache.SetBudget(1234);
  cache.FitBudgetToScreen({1440, 2560});
  EXPECT_EQ(cache.budget(), 1234u) << "a budget set on purpose is not the screen's to change";
}

TEST_F(TextureCacheTest, StrayNumbersForTheSizeAreBounded) {
  // Unbounded, 1048576 pixels a side at 4 bytes each would need 4 TiB.
  auto huge = TextureCache::RasteriseSvgData(kRedSquare, 1 << 20, 1 << 20, "huge");
  EXPECT_LE(huge->width(), 8192);
  EXPECT_LE(huge->height(), 8192);
}

TEST_F(TextureCacheTest, ThePublishedArtLoads) {
  TextureCache cache(nullptr);
  const std::string art = std::string(ORBALIS_ASSETS_DIR) + "/render-demo/";
  for (const char* name : {"star.svg", "coin-heads.svg", "coin-tails.svg", "coin-rim.svg"}) {
    auto texture = cache.GetSvg(art + name, 64);
    EXPECT_FALSE(texture->isPlaceholder()) << name;
  }
}

}  // namespace
