#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "engine/base/Log.hpp"
#include "engine/render/RsvgLibrary.hpp"
#include "engine/render/SvgBands.hpp"
#include "engine/render/TextureCache.hpp"

namespace {

using engine::RsvgLibrary;
using engine::TextureCache;

constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20" viewBox="0 0 10 20">)"
    R"(<rect width="10" height="20" fill="#ff0000"/></svg>)";

const std::string kStar = std::string(ORBALIS_ASSETS_DIR) + "/render-demo/star.svg";

int WarningsWith(const std::string& text) {
  int lines = 0;
  for (const auto& e : engine::Log::Entries())
    if (e.level == engine::LogLevel::Warning && e.text.find(text) != std::string::npos) ++lines;
  return lines;
}

TEST(RsvgLibraryTest, TheInstalledLibraryOpensWithEveryFunctionTheEngineCalls) {
  std::string error;
  const auto library = RsvgLibrary::Open(RsvgLibrary::kFile, &error);
  ASSERT_TRUE(library) << error;
  EXPECT_TRUE(library->NewFromData && library->GetIntrinsicSizeInPixels && library->GetIntrinsicDimensions &&
              library->RenderDocument && library->ErrorQuark);
  EXPECT_TRUE(RsvgLibrary::Shared()) << "the process's own opens too";
}

struct Unusable {
  const char* file;
  const char* why;
};
const Unusable kUnusable[] = {{"libno-such-svg-orbalis.so.2", "libno-such-svg-orbalis.so.2"},
                              {"libm.so.6", "it has no rsvg_handle_new_from_data"}};

TEST(RsvgLibraryTest, AMissingOrForeignLibraryIsRefusedWithWhy) {
  for (const Unusable& c : kUnusable) {
    std::string error;
    EXPECT_FALSE(RsvgLibrary::Open(c.file, &error)) << c.file;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.file << ": " << error;
  }
}

// Without the library every SVG, made at once or when first read, is the
// placeholder at the size it was asked for, and the run says why once, not
// once per picture. The process's own library is untouched afterwards.
TEST(RsvgLibraryTest, WithoutTheLibraryEverySvgIsAPlaceholderOfItsSizeAndWhyIsLoggedOnce) {
  struct Asked {
    int width, height;
    int madeWidth, madeHeight;
  };
  for (const Unusable& c : kUnusable) {
    engine::Log::Clear();
    {
      const RsvgLibrary::FileOverride unusable(c.file);
      EXPECT_FALSE(RsvgLibrary::Shared()) << c.file;
      for (const Asked& a : {Asked{40, 80, 40, 80}, Asked{30, 0, 30, 30}, Asked{0, 0, 64, 64},
                             Asked{1 << 20, 5, TextureCache::kMostPixelsASide, 5}}) {
        bool ok = true;
        const auto texture = TextureCache::RasteriseSvgData(kRedSquare, a.width, a.height, "red", &ok);
        ASSERT_TRUE(texture) << c.file;
        EXPECT_FALSE(ok) << c.file;
        EXPECT_TRUE(texture->isPlaceholder()) << c.file;
        EXPECT_EQ(texture->width(), a.madeWidth) << c.file << " asked " << a.width << "x" << a.height;
        EXPECT_EQ(texture->height(), a.madeHeight) << c.file << " asked " << a.width << "x" << a.height;
      }
      TextureCache cache;
      const auto later = cache.GetSvg(kStar, 48, 24);
      EXPECT_TRUE(later->isPlaceholder()) << c.file << ": art made when first read";
      EXPECT_EQ(later->width(), 48);
      EXPECT_EQ(later->height(), 24);
      // A handle made elsewhere is refused by the banded drawing, not drawn
      // through functions it could not find.
      RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(kRedSquare),
                                                     std::strlen(kRedSquare), nullptr);
      ASSERT_TRUE(handle);
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 200);
      cairo_t* cr = cairo_create(surface);
      const RsvgRectangle viewport{0, 0, 10, 20};
      GError* error = nullptr;
      EXPECT_FALSE(engine::SvgBands::RenderDocument(handle, kRedSquare, cr, &viewport, &error, 3)) << c.file;
      ASSERT_TRUE(error) << c.file;
      EXPECT_NE(std::string(error->message).find("is not loaded"), std::string::npos) << error->message;
      g_error_free(error);
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
      g_object_unref(handle);
    }
    EXPECT_EQ(WarningsWith(std::string("[RsvgLibrary] cannot load ") + c.file), 1) << c.file;
    EXPECT_EQ(WarningsWith(c.why), 1) << c.file << ": the line says why";
    EXPECT_FALSE(TextureCache::RasteriseSvgData(kRedSquare, 10, 20)->isPlaceholder()) << "the real library again";
  }
}

// A window run preloads while the window opens and its first frame may draw
// on two threads before the opening is done: both wait for that one opening
// and draw real art with it.
TEST(RsvgLibraryTest, APreloadedLibraryUsedAtOnceFromTwoThreadsIsOpenedOnceForBoth) {
  engine::Log::Clear();
  const RsvgLibrary::FileOverride fresh(RsvgLibrary::kFile);  // not yet opened in this process's eyes
  RsvgLibrary::Preload();
  RsvgLibrary::Preload();
  struct Use {
    const RsvgLibrary* library = nullptr;
    engine::TexturePtr art;
  };
  Use first, second;
  const auto use = [](Use& into) {
    into.library = RsvgLibrary::Shared();
    into.art = TextureCache::RasteriseSvgData(kRedSquare, 10, 20);
  };
  std::thread a(use, std::ref(first)), b(use, std::ref(second));
  a.join();
  b.join();
  ASSERT_TRUE(first.library);
  EXPECT_EQ(first.library, second.library);
  for (const Use* u : {&first, &second}) {
    EXPECT_FALSE(u->art->isPlaceholder());
    EXPECT_NEAR(u->art->GetPixel(5, 10).r, 1, 0.01f);
  }
  EXPECT_EQ(WarningsWith("[RsvgLibrary]"), 0);
}

}  // namespace
