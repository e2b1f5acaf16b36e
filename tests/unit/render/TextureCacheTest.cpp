#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/storage/Resources.hpp"

namespace {

using engine::TextureCache;

constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20" viewBox="0 0 10 20">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="0" y="10" width="10" height="10" fill="#0000ff" fill-opacity="0.5"/></svg>)";

class TextureCacheTest : public ::testing::Test {
 protected:
  TextureCacheTest() {
    root = std::filesystem::temp_directory_path() / ("orbalis-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "art");
    Write("art/two.svg", kRedSquare);
    Write("art/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=");
    Write("art/noise.png", "not a png at all");
    engine::Log::Clear();
  }
  ~TextureCacheTest() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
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
  EXPECT_EQ(cache.GetSvg("art/two.svg", 20)->height(), 40) << "one side given keeps the aspect";

  const engine::Color top = big->GetPixel(20, 20);
  EXPECT_NEAR(top.r, 1, 0.01f);
  EXPECT_NEAR(top.b, 0, 0.01f);
  EXPECT_NEAR(top.a, 1, 0.01f);
  // Half-transparent blue comes out straight (not premultiplied) alpha.
  const engine::Color bottom = big->GetPixel(20, 60);
  EXPECT_NEAR(bottom.b, 1, 0.02f);
  EXPECT_NEAR(bottom.a, 0.5f, 0.02f);
}

TEST_F(TextureCacheTest, ArtFillsASizeOfAnotherAspectToItsEdges) {
  engine::Resources found({root});
  TextureCache cache(&found);
  // The art is 1:2; asked for 1:1 and 1:3 it is stretched, not letterboxed with clear strips.
  for (const auto& [width, height] : {std::pair{40, 40}, std::pair{30, 90}}) {
    auto texture = cache.GetSvg("art/two.svg", width, height);
    ASSERT_EQ(texture->width(), width);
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
    EXPECT_TRUE(texture->isPlaceholder()) << c.path;
    EXPECT_GT(texture->GetPixel(0, 0).a, 0.99f) << c.path << ": a placeholder is opaque, so it is seen";
    EXPECT_TRUE(Logged(c.warning)) << c.path;
    engine::Log::Clear();
    EXPECT_EQ(cache.Get(c.path, 32, 32), texture);
    EXPECT_FALSE(Logged("[TextureCache]")) << c.path << ": the second ask is served from the cache";
  }
}

TEST_F(TextureCacheTest, StrayNumbersForTheSizeAreBounded) {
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
