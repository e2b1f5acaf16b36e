/*
 * Checks how ArtScans keeps the result of a scan for each version of a texture. Get returns null
 * until the version has been asked for and a frame has ended, then runs the scan once and returns
 * the kept result. Art left unasked for too many frames is dropped and has to start over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/ArtScans.hpp"
#include "engine/render/Texture.hpp"

namespace {

// The scan counts how often it ran and hands back the art's top-left alpha.
struct CountingScan {
  // Points at a counter in the test, so runs are counted there even though the call operator is
  // const.
  int* scans;
  int operator()(const engine::Texture& texture) const {
    ++*scans;
    return static_cast<int>(texture.pixels()[0] >> 24);
  }
};

TEST(ArtScansTest, AVersionIsScannedOnceAndOnlyAfterItHasHeldAFrame) {
  engine::ArtScans<int> scans;
  auto art = std::make_shared<engine::Texture>(4, 4, "art");
  art->SetPixel(0, 0, engine::Color(1, 1, 1, 1));
  int scanned = 0;
  const CountingScan scan{&scanned};
  EXPECT_EQ(scans.Get(*art, scan), nullptr) << "first asked";
  EXPECT_EQ(scans.Get(*art, scan), nullptr) << "asked again the same frame";
  scans.EndFrame();
  const int* found = scans.Get(*art, scan);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, 255);
  scans.EndFrame();
  scans.Get(*art, scan);
  EXPECT_EQ(scanned, 1) << "a version held is scanned once";

  // A new version starts over: nothing the frame it appears, its own texels after.
  art->SetPixel(0, 0, engine::Color(1, 1, 1, 0));
  EXPECT_EQ(scans.Get(*art, scan), nullptr);
  scans.EndFrame();
  // The old version gave 255, so a 0 shows that the changed texels were scanned and the kept
  // result was not reused.
  found = scans.Get(*art, scan);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, 0);
  EXPECT_EQ(scanned, 2);
}

TEST(ArtScansTest, ArtNotAskedForLongIsForgottenAndArtAskedOftenIsKept) {
  struct Case {
    const char* what;
    std::uint64_t unaskedFrames;
    int scansAfter;  // once asked again, and a frame later
  };
  const Case cases[] = {
      {"asked again within the frames kept", engine::ArtScans<int>::kKeepFrames, 1},
      {"left unasked past them", engine::ArtScans<int>::kKeepFrames + 1, 2},
  };
  for (const Case& c : cases) {
    engine::ArtScans<int> scans;
    auto art = std::make_shared<engine::Texture>(2, 2, "art");
    int scanned = 0;
    const CountingScan scan{&scanned};
    scans.Get(*art, scan);
    scans.EndFrame();
    ASSERT_NE(scans.Get(*art, scan), nullptr) << c.what;
    for (std::uint64_t i = 0; i < c.unaskedFrames; ++i) scans.EndFrame();
    // Null means the art was forgotten, and it needs another frame before it is scanned again.
    // Both outcomes pass here; the count below tells them apart, 1 if kept and 2 if scanned anew.
    if (!scans.Get(*art, scan)) {
      scans.EndFrame();
      EXPECT_NE(scans.Get(*art, scan), nullptr) << c.what;
    }
    EXPECT_EQ(scanned, c.scansAfter) << c.what;
  }
}

}  // namespace
