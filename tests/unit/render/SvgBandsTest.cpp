/*
 * Checks that drawing an SVG in several bands gives what one whole pass gives, that a failure in a
 * banded drawing is reported, and how many bands BandsFor picks. The first two go through Draw,
 * which parses the text with librsvg, renders it by way of cairo into a plain vector of texels and
 * returns that with the success flag and error text. BandsFor is asked directly with sizes and
 * needs no drawing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/SvgBands.hpp"

namespace {

using engine::SvgBands;

std::string ReadArt(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Drawing {
  bool drawn = false;
  std::string error;
  std::vector<std::uint32_t> pixels;
};

// `svg` scaled to fill width x height, as the texture cache lays art out.
Drawing Draw(const std::string& svg, int width, int height, int bands) {
  Drawing drawing;
  // A failed parse leaves an empty Drawing with drawn false and no error text, since no GError is
  // asked for here.
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
  if (!handle) return drawing;
  double ownWidth = 0, ownHeight = 0;
  rsvg_handle_get_intrinsic_size_in_pixels(handle, &ownWidth, &ownHeight);
  // Texels start fully clear, and cairo writes straight into this vector, so it must not be
  // resized until the surface is destroyed.
  drawing.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(drawing.pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  // Each axis is scaled on its own, so art may be stretched; a 10 x 10 document drawn at 300 x 300
  // gets 30 on both.
  cairo_scale(cr, width / ownWidth, height / ownHeight);
  const RsvgRectangle viewport{0, 0, ownWidth, ownHeight};
  GError* error = nullptr;
  drawing.drawn = SvgBands::RenderDocument(handle, svg, cr, &viewport, &error, bands);
  if (error) {
    drawing.error = error->message;
    g_error_free(error);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return drawing;
}

// The art drawn large at start-up (every look's face and back), in band
// counts that put band edges across its gradients, rims and clip paths: the
// picture drawn whole, but for the few levels cairo's gradients differ by. A
// band out of place, missing, scaled wrongly or drawn over by another would
// move whole edges and differ by far more.
TEST(SvgBandsTest, ArtDrawnInBandsIsThePictureDrawnWhole) {
  const std::filesystem::path looks = std::filesystem::path(ORBALIS_ASSETS_DIR) / "themes" / "ball";
  int compared = 0;
  for (const auto& look : std::filesystem::directory_iterator(looks)) {
    for (const char* name : {"ball.svg", "ball_back.svg"}) {
      const std::filesystem::path file = look.path() / name;
      if (!std::filesystem::exists(file)) continue;
      const std::string svg = ReadArt(file);
      // 113 rows divide evenly by neither 3 nor 7, so the bands cannot all have the same whole
      // number of rows.
      const Drawing whole = Draw(svg, 121, 113, 1);
      ASSERT_TRUE(whole.drawn) << file << ": " << whole.error;
      for (int bands : {3, 7}) {
        const Drawing banded = Draw(svg, 121, 113, bands);
        ASSERT_TRUE(banded.drawn) << file << ": " << banded.error;
        int worst = 0;
        double total = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i)
          for (int shift = 0; shift < 32; shift += 8) {
            // Both bytes become int before the subtraction, as an unsigned difference such as 3 -
            // 5 would wrap.
            const int d = std::abs(static_cast<int>((whole.pixels[i] >> shift) & 0xff) -
                                   static_cast<int>((banded.pixels[i] >> shift) & 0xff));
            worst = std::max(worst, d);
            total += d;
          }
        EXPECT_LE(worst, 24) << file << " in " << bands << " bands";
        // The mean is over all four bytes of each texel: 121 x 113 is 13673 texels, so the summed
        // difference must stay under 13673.
        EXPECT_LT(total / (4.0 * static_cast<double>(whole.pixels.size())), 0.25) << file << " in " << bands << " bands";
      }
      ++compared;
    }
  }
  // Guards against an empty folder, where the loop would compare nothing and pass.
  EXPECT_GT(compared, 0) << "no art under " << looks;
}

TEST(SvgBandsTest, ABandThatCannotBeDrawnFailsTheWholeWithWhy) {
  // Parsed fine; the reference loop is found only when drawn, in every band.
  const std::string looped =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10">)svg"
      R"svg(<g id="a"><use xlink:href="#b"/></g><g id="b"><use xlink:href="#a"/></g></svg>)svg";
  const Drawing whole = Draw(looped, 300, 300, 1);
  const Drawing banded = Draw(looped, 300, 300, 3);
  // Whether librsvg refuses such a loop is left open; banding must only agree with the whole
  // drawing, and carry a message if both fail.
  EXPECT_EQ(banded.drawn, whole.drawn);
  if (!whole.drawn) {
    EXPECT_FALSE(banded.error.empty());
  }
}

TEST(SvgBandsTest, OnlyLargeArtWhosePixelsStandAloneIsBanded) {
  const std::string plain = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
  const std::string blurred =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><filter id="b"><feGaussianBlur/></filter>)"
      R"svg(<rect width="10" height="10" filter="url(#b)"/></svg>)svg";
  EXPECT_EQ(SvgBands::BandsFor(plain, 64, 64), 1) << "small";
  EXPECT_EQ(SvgBands::BandsFor(plain, 2048, 2 * SvgBands::kMinRows - 1), 1) << "too few rows for two bands";
  EXPECT_EQ(SvgBands::BandsFor(blurred, 1400, 1400), 1) << "a blur reads across band edges";
  EXPECT_EQ(SvgBands::BandsFor(plain, 480, 800), 1) << "a phone window's background is made whole, beside the rest";
  const int bands = SvgBands::BandsFor(plain, 1400, 1400);
  EXPECT_GE(bands, 1);
  EXPECT_LE(bands, SvgBands::kMostBands);
  EXPECT_GE(1400 / bands, SvgBands::kMinRows);
  EXPECT_GE(1400 * 1400 / bands, SvgBands::kMinPixels);
  // hardware_concurrency may return 0 when the count is unknown, so that case is not held to more
  // than one band.
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(bands, 1) << "large art on a machine of several cores";
  }
}

}  // namespace
