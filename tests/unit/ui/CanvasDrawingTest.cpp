/*
 * Draws a sprite through the whole path, from an SVG file on disk through the resources and the
 * renderer to captured pixels, and checks the colours it finds. The fixture class writes the
 * picture into a temporary folder and points the engine at it before a test begins. The test then
 * runs two frames and samples the same four points after each, because the two frames draw the art
 * from differently sized rasters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.hpp"
#include "engine/backends/headless/SoftwareRenderCapture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/Resources.hpp"

namespace {

// Four coloured quarters: a picture drawn turned, mirrored or from the wrong
// corner shows the wrong colour in some quarter.
constexpr const char* kQuarters =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<rect x='0' y='0' width='50' height='50' fill='#ff0000'/>"
    "<rect x='50' y='0' width='50' height='50' fill='#00ff00'/>"
    "<rect x='0' y='50' width='50' height='50' fill='#0000ff'/>"
    "<rect x='50' y='50' width='50' height='50' fill='#ffffff'/></svg>";

class CanvasDrawingTest : public test::UiFixture {
 protected:
  CanvasDrawingTest() {
    // The process id keeps test processes running at the same time from sharing, and deleting, one
    // folder.
    art = std::filesystem::temp_directory_path() / ("orbalis-canvas-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(art);
    // The stream is a temporary, so the file is closed and fully written by the end of this
    // statement, before the resources can look for it.
    std::ofstream(art / "quarters.svg") << kQuarters;
    engine.SetResources(std::make_unique<engine::Resources>(std::vector<std::filesystem::path>{art}));
    engine.scene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
  }
  ~CanvasDrawingTest() override {
    // With an error code remove_all reports a failure instead of throwing; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(art, ignored);
  }

  std::filesystem::path art;
};

TEST_F(CanvasDrawingTest, AnImageShowsItsArtUprightOnTheFirstFrameAndOnceItsSizeIsSteady) {
  engine::GameObject* box = Box("Quarters", {0, 0}, {400, 400});
  box->AddComponent<engine::Image>()->SetSprite("quarters.svg");
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  struct Quarter {
    int x, y;
    engine::Color color;
    const char* what;
  };
  // The box is 400 wide around the screen centre (540, 960), so it spans 340 to 740 and 760 to
  // 1160. The points are the centres of its quarters, 100 pixels from any seam, where smoothing
  // between colours cannot reach. Pixel rows count downwards: 860 is the upper half.
  const Quarter quarters[] = {{440, 860, {1, 0, 0}, "top left"},
                              {640, 860, {0, 1, 0}, "top right"},
                              {440, 1060, {0, 0, 1}, "bottom left"},
                              {640, 1060, {1, 1, 1}, "bottom right"}};
  // The first frame draws art rasterised in size steps and scaled; later
  // frames draw art made at the image's own size.
  for (const char* frame : {"first frame", "steady frame"}) {
    engine.RunFrame(1.0 / 60.0);
    auto shot = engine::SoftwareRenderCapture::Capture(renderer, {1080, 1920});
    // Stops here when there is no picture, since the loop below dereferences it.
    ASSERT_TRUE(shot);
    for (const Quarter& q : quarters) {
      const engine::Color got = shot->GetPixel(q.x, q.y);
      EXPECT_NEAR(got.r, q.color.r, 0.05f) << frame << ", " << q.what;
      EXPECT_NEAR(got.g, q.color.g, 0.05f) << frame << ", " << q.what;
      EXPECT_NEAR(got.b, q.color.b, 0.05f) << frame << ", " << q.what;
    }
  }
}

}  // namespace
