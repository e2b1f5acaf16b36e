/*
 * Renders small scenes into a texture in memory and checks single pixels against the colours that
 * blending, flipping, rotation and layout should give. The fixture sets up a camera over black,
 * Square adds a plain sprite, and Shot captures 180x320 pixels at 25 pixels per world unit. A
 * world point (x, y) therefore lands on pixel (90 + 25x, 160 - 25y), which is how the sample
 * points are chosen. Further tests cover capture sizes, shapes that can't be drawn, and PNG files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/backends/headless/SoftwareRenderCapture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SectorDisc.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::Color;

// The same drawing code as the window, into memory.
class SoftwareRenderTest : public ::testing::Test {
 protected:
  SoftwareRenderTest() {
    engine::GameObject* eye = engine.scene().CreateObject("Main Camera");
    // The camera sits at negative z, so sprites with a smaller z are nearer to it and are drawn
    // over those with a larger one.
    eye->transform()->SetLocalPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->SetBackgroundColor(Color::Black());
  }
  // 64 pixels at 32 per unit make 2 units, which is 50 pixels across in a Shot; a square at the
  // origin covers x from 65 to 115 and y from 135 to 185.
  engine::SpriteRenderer* Square(const std::string& name, Color pixels, engine::Vector3 at) {
    auto texture = std::make_shared<engine::Texture>(64, 64, name);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, pixels);
    engine::GameObject* object = engine.scene().CreateObject(name);
    object->transform()->SetLocalPosition(at);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(name, texture, 32));  // 2x2 units
    return sprite;
  }
  std::shared_ptr<engine::Texture> Shot() { return engine::SoftwareRenderCapture::Capture(renderer, {180, 320}); }
  static void ExpectColor(const engine::Texture& t, int x, int y, Color want, const char* what) {
    const Color got = t.GetPixel(x, y);
    // The tolerance is just under 8 steps of an 8-bit channel, which leaves room for rounding in
    // tinting and blending. Alpha is not compared.
    EXPECT_NEAR(got.r, want.r, 0.03f) << what;
    EXPECT_NEAR(got.g, want.g, 0.03f) << what;
    EXPECT_NEAR(got.b, want.b, 0.03f) << what;
  }

  engine::Engine engine;
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
};

TEST_F(SoftwareRenderTest, SpritesAreTintedAndBlended) {
  // 320 px for 12.8 units: 25 px per unit; the centre is (90, 160).
  Square("Red", Color(1, 0, 0, 1), {0, 0, 1});
  // Two units right puts its centre at 90 + 50 = 140, clear of Red's edge at 115, so the sample
  // there has nothing but background under it.
  auto* green = Square("Green", Color(0, 1, 0, 1), {2, 0, 0});
  green->SetColor(Color(1, 1, 1, 0.5f));
  auto* glow = Square("Glow", Color(0, 0, 1, 1), {0, 2, 0});
  glow->SetBlend(engine::BlendMode::Additive);
  // Glow and Under share the same place, and Under's larger z puts it beneath. Red ends at y =
  // 135, so it plays no part in the sample at y = 110.
  Square("Under", Color(1, 0, 0, 1), {0, 2, 1});
  auto shot = Shot();
  ASSERT_TRUE(shot);
  ExpectColor(*shot, 90, 160, Color(1, 0, 0), "an opaque sprite");
  ExpectColor(*shot, 140, 160, Color(0, 0.5f, 0), "half alpha over black");
  ExpectColor(*shot, 90, 110, Color(1, 0, 1), "additive on red");
  ExpectColor(*shot, 10, 10, Color(0, 0, 0), "the camera's background");
}

TEST_F(SoftwareRenderTest, SparseArtAtItsOwnSizeBlendsLikeAnyOtherCopy) {
  // Drawn at exactly its pixel size, untinted: the copy that skips
  // transparent runs. Left half clear, right half half-transparent blue.
  Square("Under", Color(1, 0, 0, 1), {0, 0, 1});
  auto texture = std::make_shared<engine::Texture>(64, 64, "sparse");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, x < 32 ? Color(0, 0, 0, 0) : Color(0, 0, 1, 0.5f));
  engine::GameObject* object = engine.scene().CreateObject("Sparse");
  // 25 pixels per unit matches the scale of the Shot, so the 64 texture pixels land on 64 screen
  // pixels, x from 58 to 122. The samples 16 pixels either side of the centre fall in the middle
  // of each half. Changing either scale takes this off the path the test is for.
  object->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create("sparse", texture, 25));
  auto shot = Shot();
  ASSERT_TRUE(shot);
  ExpectColor(*shot, 90 - 16, 160, Color(1, 0, 0), "under a clear run");
  ExpectColor(*shot, 90 + 16, 160, Color(0.5f, 0, 0.5f), "under half-transparent blue");
}

TEST_F(SoftwareRenderTest, FlippedAndMirroredSpritesShowTheirArtTheRightWayRound) {
  // Red on the left half of the art, blue on the right.
  auto texture = std::make_shared<engine::Texture>(64, 64, "halves");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, x < 32 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  engine::GameObject* object = engine.scene().CreateObject("Halves");
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::Sprite::Create("halves", texture, 32));
  struct Case {
    const char* what;
    bool flipX, flipY;
    float scaleX, turn;
    Color left;
  };
  for (const Case& c : {Case{"plain", false, false, 1, 0, {1, 0, 0}}, Case{"flipX", true, false, 1, 0, {0, 0, 1}},
                        Case{"flipY", false, true, 1, 0, {1, 0, 0}}, Case{"both flips", true, true, 1, 0, {0, 0, 1}},
                        Case{"negative scale", false, false, -1, 0, {0, 0, 1}},
                        Case{"half a turn", false, false, 1, 180, {0, 0, 1}}}) {
    // All four settings are written for every case, since the same object is reused and a flip
    // left over would spoil the next one.
    sprite->SetFlipX(c.flipX);
    sprite->SetFlipY(c.flipY);
    object->transform()->SetLocalScale({c.scaleX, 1, 1});
    object->transform()->SetLocalEulerAngles({0, 0, c.turn});
    auto shot = Shot();
    ASSERT_TRUE(shot);
    // The art covers x from 65 to 115, so 78 is well inside its left half, away from the seam
    // where the colours may mix.
    ExpectColor(*shot, 90 - 12, 160, c.left, c.what);
  }
}

TEST_F(SoftwareRenderTest, ASectorDiscShowsEachColourAtItsAngle) {
  engine::GameObject* object = engine.scene().CreateObject("Wheel");
  auto* disc = object->AddComponent<engine::SectorDisc>();
  // 3 units are 75 pixels, so the samples taken 50 pixels from the centre lie well within the
  // disc.
  disc->radius = 3;
  disc->SetEqualSectors({Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0)}, 0);
  auto shot = Shot();
  ASSERT_TRUE(shot);
  const auto at = [](float degrees) {
    const float a = degrees * 3.14159265f / 180;
    // Sine is subtracted because angles run counter-clockwise while screen y grows downwards. For
    // 45 degrees the offset is about 35.4 both ways, giving pixel (125, 124).
    return std::pair<int, int>{static_cast<int>(90 + std::cos(a) * 50), static_cast<int>(160 - std::sin(a) * 50)};
  };
  struct Case {
    float degrees;
    Color color;
  };
  // Four equal sectors from 0 degrees span 90 each, so these angles are their middles, as far from
  // the edges as possible.
  for (const Case& c : {Case{45, {1, 0, 0}}, Case{135, {0, 1, 0}}, Case{225, {0, 0, 1}}, Case{315, {1, 1, 0}}}) {
    const auto [x, y] = at(c.degrees);
    ExpectColor(*shot, x, y, c.color, ("sector at " + std::to_string(c.degrees)).c_str());
  }
  // Turned a quarter (counter-clockwise), the first colour moves up to 135°.
  object->transform()->SetLocalEulerAngles({0, 0, 90});
  shot = Shot();
  const auto [x, y] = at(135);
  ExpectColor(*shot, x, y, Color(1, 0, 0), "turned wheel");
}

TEST_F(SoftwareRenderTest, APictureAtItsOwnSizeLeavesTheScreenAsItWas) {
  // Set to a size other than the picture's, so that a capture leaving its own size behind would
  // show in the last check.
  renderer.SetOutputSize({450, 800});
  Square("Red", Color(1, 0, 0, 1), {0, 0, 0});
  auto shot = engine::SoftwareRenderCapture::Capture(renderer, {1080, 1920});
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1080);
  ExpectColor(*shot, 540, 960, Color(1, 0, 0), "drawn at the picture's size");
  EXPECT_EQ(renderer.screenSize(), (engine::PixelSize{450, 800})) << "the window's layout size is kept";
}

TEST_F(SoftwareRenderTest, AShapeAtNoSensiblePlaceIsSkippedAndTheRestIsDrawn) {
  auto* lost = Square("Lost", Color(0, 1, 0, 1), {0, 0, 0});
  // A NaN coordinate compares false with everything, so a plain range test written the wrong way
  // round would let it through.
  lost->transform()->SetLocalPosition({std::nanf(""), 0, 0});
  auto* far = Square("Far", Color(0, 1, 0, 1), {0, 0, 0});
  // The square would be two thousand million units wide. Drawn, it would cover the whole picture
  // in green, so the black sample at (90, 200) shows that it was skipped.
  far->transform()->SetLocalScale({1e9f, 1e9f, 1});
  // Nearest to the camera and so drawn after the two broken shapes: its presence shows that
  // skipping a shape does not end the frame.
  Square("Red", Color(1, 0, 0, 1), {0, 3, -1});
  engine::Log::Clear();
  auto shot = Shot();
  ASSERT_TRUE(shot);
  ExpectColor(*shot, 90, 85, Color(1, 0, 0), "the sound sprite");
  ExpectColor(*shot, 90, 200, Color(0, 0, 0), "nothing from the broken ones");
  ASSERT_FALSE(engine::Log::Entries().empty());
  EXPECT_EQ(engine::Log::Entries().back().text, "[SdlRenderBackend] skipping a shape with a corner at no sensible place");
}

TEST_F(SoftwareRenderTest, PngsAreWrittenAndBadTargetsAreRefused) {
  const auto dir = std::filesystem::temp_directory_path() / ("orbalis-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The result tests true on failure, so EXPECT_FALSE here means that the file was written.
  EXPECT_FALSE(engine::SoftwareRenderCapture::SavePng(renderer, {90, 160}, dir / "ok.png"));
  EXPECT_GT(std::filesystem::file_size(dir / "ok.png"), 0u);
  // The parent folder does not exist, and SavePng is expected to report that instead of creating
  // it.
  EXPECT_TRUE(engine::SoftwareRenderCapture::SavePng(renderer, {90, 160}, dir / "missing" / "no.png"));
  engine::Log::Clear();
  EXPECT_FALSE(engine::SoftwareRenderCapture::Capture(renderer, {0, 100}));
  // Both an empty side and one far too large give no texture and leave something in the log.
  EXPECT_FALSE(engine::SoftwareRenderCapture::Capture(renderer, {100000, 100}));
  EXPECT_FALSE(engine::Log::Entries().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(SoftwareLargeShapesTest, AScreenWideTurnedPictureIsDrawnWhole) {
  // Turned, so it cannot be a plain copy and goes through triangles, each
  // about as large as the screen.
  engine::Engine engine;
  engine::GameObject* eye = engine.scene().CreateObject("Main Camera");
  eye->transform()->SetLocalPosition({0, 0, -10});
  eye->AddComponent<engine::Camera>()->SetBackgroundColor(Color::Black());
  auto texture = std::make_shared<engine::Texture>(16, 16, "plain");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) texture->SetPixel(x, y, Color(0, 1, 0, 1));
  engine::GameObject* object = engine.scene().CreateObject("Cover");
  object->transform()->SetLocalEulerAngles({0, 0, 5});
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::Sprite::Create("plain", texture, 1));  // 16 x 16 units: well past the screen
  auto shot = engine::SoftwareRenderCapture::Capture(engine.Subsystem<engine::Renderer>(), {1536, 2048});
  ASSERT_TRUE(shot);
  // Points 100 pixels in from each corner, and the centre. The picture's two triangles meet along
  // a diagonal, so if either were dropped, some corner would show the black background.
  for (const auto& [x, y] : {std::pair{100, 100}, std::pair{1436, 100}, std::pair{100, 1948}, std::pair{1436, 1948},
                             std::pair{768, 1024}}) {
    EXPECT_NEAR(shot->GetPixel(x, y).g, 1.0f, 0.05f) << "at " << x << ", " << y;
  }
}

}  // namespace
