/*
 * Checks an on-disk store of rasterised SVG pixels, keyed by the SVG text and the size in pixels,
 * first by itself and then behind a TextureCache. The fixture gives each test a folder path of its
 * own process and an emptied log. The tests then keep pixels, alter the files or folder behind the
 * cache's back, and compare what Find returns with the warnings logged. Several tests open a
 * second cache over the same folder to stand for a later run of the program.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/render/TextureCache.hpp"

namespace {

namespace fs = std::filesystem;
using engine::RasterCache;

// The rectangle covers the whole picture, so checking a single pixel for opaque green is enough to
// show that the art was really drawn.
constexpr const char* kGreenSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#00ff00"/></svg>)";

// Makes pixels that differ from their neighbours in all four bytes, so a shifted or reordered read
// does not compare equal. The sum is unsigned and wraps, which makes any `first` valid: from
// 0x80402010 the second pixel is 0x81422314.
std::vector<std::uint32_t> Pixels(std::size_t count, std::uint32_t first) {
  std::vector<std::uint32_t> pixels(count);
  for (std::size_t i = 0; i < count; ++i) pixels[i] = first + static_cast<std::uint32_t>(i) * 0x01020304u;
  return pixels;
}

class RasterCacheTest : public ::testing::Test {
 protected:
  RasterCacheTest() {
    // The process id keeps test processes running side by side out of each other's folder. The
    // folder is cleared but not created here, so a test that writes into it directly must create
    // it first.
    folder = fs::temp_directory_path() / ("orbalis-raster-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    engine::Log::Clear();
  }
  ~RasterCacheTest() override {
    std::error_code ignored;
    // The overload taking an error code does not throw on a file system failure; an exception
    // leaving a destructor would end the whole test run.
    fs::remove_all(folder, ignored);
  }
  // Counts over everything logged since the last Log::Clear, so a test that wants the count for
  // one step must clear the log before it.
  int Warnings(const std::string& text) const {
    int lines = 0;
    for (const auto& e : engine::Log::Entries())
      if (e.level == engine::LogLevel::Warning && e.text.find(text) != std::string::npos) ++lines;
    return lines;
  }
  int ArtFiles() const {
    int files = 0;
    // Iterating over a folder that does not exist throws, so call this after something has been
    // kept.
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".argb") ++files;
    return files;
  }

  fs::path folder;
};

TEST_F(RasterCacheTest, KeptArtIsFoundByTheNextRunForItsTextAndSizeOnly) {
  const std::vector<std::uint32_t> pixels = Pixels(6, 0x80402010u);
  RasterCache(folder).Keep("<svg a/>", 3, 2, pixels);

  // A second cache object over the same folder holds nothing from the first one's memory, so a
  // match has to come from the file.
  const RasterCache next(folder);
  EXPECT_EQ(next.Find("<svg a/>", 3, 2), pixels);
  EXPECT_FALSE(next.Find("<svg a/>", 2, 3)) << "the same pixel count at another shape";
  EXPECT_FALSE(next.Find("<svg b/>", 3, 2)) << "other art at the same size";
  EXPECT_FALSE(next.Find("<svg a/>", 0, 2));
  // Ordinary misses, the zero width included, are silent; warnings are for files that are there
  // but unusable.
  EXPECT_EQ(Warnings("[RasterCache]"), 0);
}

// Each damage a file can come to (a torn write, a flipped bit, a file of
// another build or another art renamed into place) is refused with why,
// removed, and the art is drawn afresh.
TEST_F(RasterCacheTest, ADamagedFileIsLoggedRemovedAndNeverDrawn) {
  // Bytes written over the file at `at`.
  const auto overwrite = [](std::streamoff at, std::string bytes) {
    // Both values are captured by copy because the returned function runs later, in the loop, when
    // the parameters of `overwrite` are gone.
    return [at, bytes](const fs::path& file, std::size_t) {
      // Opening for reading as well as writing keeps the existing contents; writing alone would
      // truncate the file. The temporary stream closes at the end of the statement, so the change
      // is on disk before Find reads it.
      std::fstream(file, std::ios::in | std::ios::out | std::ios::binary)
          .seekp(at)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
  };
  const std::uint32_t otherWidth = 2;
  const struct {
    const char* damage;
    std::function<void(const fs::path&, std::size_t size)> apply;
    const char* why;
  } cases[] = {
      {"cut short", [](const fs::path& file, std::size_t size) { fs::resize_file(file, size - 4); },
       "its size is not the art's"},
      {"a pixel flipped",
       [](const fs::path& file, std::size_t size) {
         // For this 4x3 art the file is 32 + 12 * 4 = 80 bytes, so the byte changed is at offset
         // 77, inside the last pixel. The size and header stay right, which leaves the pixel check
         // to catch it.
         std::fstream(file, std::ios::in | std::ios::out | std::ios::binary)
             .seekp(static_cast<std::streamoff>(size - 3))
             .put('\x5a');
       },
       "its pixels do not add up"},
      {"another format's header", overwrite(0, "ORBART99"), "it holds other art"},
      {"another size in its header",
       overwrite(8, std::string(reinterpret_cast<const char*>(&otherWidth), sizeof otherWidth)), "it holds other art"},
  };
  const std::vector<std::uint32_t> pixels = Pixels(12, 0x11223344u);
  for (const auto& c : cases) {
    // Cleared for each case, so that a count of one below means this damage was reported once.
    engine::Log::Clear();
    const RasterCache cache(folder);
    cache.Keep("<svg/>", 4, 3, pixels);
    const fs::path file = cache.FileOf("<svg/>", 4, 3);
    c.apply(file, static_cast<std::size_t>(fs::file_size(file)));
    EXPECT_FALSE(cache.Find("<svg/>", 4, 3, "themes/test.svg")) << c.damage;
    EXPECT_EQ(Warnings(std::string("'themes/test.svg'")), 1) << c.damage;
    EXPECT_EQ(Warnings(c.why), 1) << c.damage;
    EXPECT_FALSE(fs::exists(file)) << c.damage << ": a damaged file is not read again";
  }
}

TEST_F(RasterCacheTest, PastItsBudgetTheFolderLosesTheArtAskedForLeastRecently) {
  // 32 bytes of header and 64 of pixels make 96 bytes a file, so the budget of 288 holds exactly
  // three files and the fourth must push one out.
  const std::size_t fileBytes = 32 + 16 * sizeof(std::uint32_t);
  const RasterCache cache(folder, 3 * fileBytes);
  const auto svg = [](int i) { return "<svg " + std::to_string(i) + "/>"; };
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 3; ++i) {
    cache.Keep(svg(i), 4, 4, Pixels(16, static_cast<std::uint32_t>(i)));
    // Files written this quickly could share a timestamp. Setting the times 10, 9 and 8 hours back
    // gives the eviction a definite order.
    fs::last_write_time(cache.FileOf(svg(i), 4, 4), now - std::chrono::hours(10 - i));
  }
  // This Find must renew the file's time. Art 0 then moves from oldest to newest and art 1, nine
  // hours old, becomes the one to go when art 3 is kept.
  ASSERT_TRUE(cache.Find(svg(0), 4, 4)) << "the oldest, asked for again, is the newest now";
  cache.Keep(svg(3), 4, 4, Pixels(16, 3));
  EXPECT_EQ(ArtFiles(), 3);
  EXPECT_TRUE(cache.Find(svg(0), 4, 4));
  EXPECT_FALSE(cache.Find(svg(1), 4, 4)) << "the least recently asked for goes";
  EXPECT_TRUE(cache.Find(svg(2), 4, 4));
  EXPECT_TRUE(cache.Find(svg(3), 4, 4));
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenIsLoggedOnceAndArtStillComes) {
  fs::create_directories(folder);
  const fs::path notAFolder = folder / "taken";
  // A regular file at the cache's path makes it impossible to create a folder there, whatever
  // rights the test runs with.
  std::ofstream(notAFolder) << "a file where the folder would be";
  const RasterCache cache(notAFolder);
  cache.Keep("<svg/>", 2, 2, Pixels(4, 1));
  cache.Keep("<svg c/>", 2, 2, Pixels(4, 2));
  EXPECT_EQ(Warnings("cannot keep art"), 1);
  EXPECT_FALSE(cache.Find("<svg/>", 2, 2));

  engine::TextureCache textures;
  textures.SetRasterCache(std::make_shared<RasterCache>(notAFolder));
  std::ofstream(folder / "green.svg") << kGreenSquare;
  const engine::TexturePtr art = textures.GetSvg((folder / "green.svg").string(), 4, 4);
  EXPECT_EQ(art->pixels().front(), 0xff00ff00u);
}

// The texture cache asks the kept pixels before rasterising and keeps what
// it rasterised, so what one run drew the next reads.
TEST_F(RasterCacheTest, TexturesReadKeptArtAndKeepWhatTheyDraw) {
  fs::create_directories(folder);
  std::ofstream(folder / "green.svg") << kGreenSquare;
  auto kept = std::make_shared<RasterCache>(folder / "cache");
  const std::string path = (folder / "green.svg").string();

  engine::TextureCache first;
  first.SetRasterCache(kept);
  const std::vector<std::uint32_t> drawn = first.GetSvg(path, 4, 4)->pixels();
  EXPECT_EQ(drawn.front(), 0xff00ff00u);
  // Looked up by the contents of the SVG file, not its path, which shows what the texture cache
  // uses as the key.
  EXPECT_EQ(kept->Find(kGreenSquare, 4, 4), drawn);

  // Pixels no rasteriser would draw for this art show that the next run read them.
  kept->Keep(kGreenSquare, 4, 4, Pixels(16, 0x7f000000u));
  // A new texture cache has no texture from `first` in memory, so the odd pixels can come only
  // from the kept file.
  engine::TextureCache next;
  next.SetRasterCache(kept);
  EXPECT_EQ(next.GetSvg(path, 4, 4)->pixels(), Pixels(16, 0x7f000000u));
  EXPECT_EQ(next.GetSvg(path, 5, 4)->pixels().front(), 0xff00ff00u) << "another size is drawn";
}

}  // namespace
