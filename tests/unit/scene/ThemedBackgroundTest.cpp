#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/scene/ThemeCatalogue.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "engine/backends/headless/SoftwareRenderCapture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

class ThemedBackgroundTest : public test::AppFixture {
 protected:
  engine::SpriteRenderer* Background() {
    engine::GameObject* object = engine.scene().FindByName("Background");
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
  }
};

// Phone, tall phone and tablet: the world background covers whatever the camera shows.
TEST_F(ThemedBackgroundTest, CoversTheCameraOnEveryScreenShape) {
  for (const engine::PixelSize screen : {engine::PixelSize{1080, 1920}, engine::PixelSize{1080, 2400},
                                         engine::PixelSize{1536, 2048}, engine::PixelSize{2048, 1536}}) {
    engine.Subsystem<engine::Renderer>().SetOutputSize(screen);
    LoadMain();
    Frames(1);
    engine::SpriteRenderer* background = Background();
    ASSERT_NE(background, nullptr);
    auto* camera = engine.scene().FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const float halfHeight = camera->orthographicSize();
    const float halfWidth = halfHeight * static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const engine::Vector2 size = background->sprite()->WorldSize();
    const engine::Vector3 scale = background->transform()->localScale();
    const engine::Vector3 at = background->transform()->position();
    EXPECT_GE(size.x * scale.x / 2 + 1e-3f, halfWidth + std::abs(at.x)) << screen.width << "x" << screen.height;
    EXPECT_GE(size.y * scale.y / 2 + 1e-3f, halfHeight + std::abs(at.y)) << screen.width << "x" << screen.height;
  }
}

TEST_F(ThemedBackgroundTest, ShowsTheCurrentThemeAndFollowsItsChanges) {
  engine.preferences().SetString(app::ThemeUtils::kBallThemeKey, "Ball_Honey");
  LoadMain();
  Frames(1);
  ASSERT_NE(Background(), nullptr);
  EXPECT_EQ(Background()->sprite()->name, app::ThemeCatalogue().GetThemeBackground());
  EXPECT_NE(Background()->sprite()->name.find("honey"), std::string::npos);
  app::ThemeUtils::SetCurrentTheme(app::PurchaseName::Ball_Lava);
  EXPECT_NE(Background()->sprite()->name.find("lava"), std::string::npos);
  EXPECT_EQ(engine.scene().FindByName("Background")->GetComponent<engine::Image>(), nullptr)
      << "no flat picture over the world any more";
}

// The sprite is made from a small stand-in raster that only fixes its world
// size; what reaches the screen must be the art rasterised for the screen.
// Just above the menu there is only the background and one of its sparkles,
// whose sharp edges a scaled-up stand-in would smear by far more than the
// tolerance, on the first frame (art in size steps) as once the size held.
TEST_F(ThemedBackgroundTest, TheScreenShowsTheArtRasterisedForTheScreenNotItsStandIn) {
  const engine::PixelSize screen{1080, 1920};
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  renderer.SetOutputSize(screen);
  LoadMain();
  engine::TextureCache art;
  const engine::TexturePtr expected =
      art.LoadSvg(std::string(ORBALIS_ASSETS_DIR) + "/" + app::ThemeCatalogue().GetThemeBackground(), 1080, 1920);
  ASSERT_FALSE(expected->isPlaceholder());
  struct Moment {
    int frames;
    float tolerance;
  };
  for (const Moment moment : {Moment{1, 0.06f}, Moment{40, 0.02f}}) {
    Frames(moment.frames);
    const auto shot = engine::SoftwareRenderCapture::Capture(renderer, screen);
    ASSERT_TRUE(shot);
    float worst = 0;
    for (int y = 1625; y < 1680; ++y)
      for (int x = 520; x < 580; ++x) {
        const engine::Color got = shot->GetPixel(x, y), want = expected->GetPixel(x, y);
        worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
      }
    EXPECT_LE(worst, moment.tolerance) << "after " << moment.frames << " more frames";
  }
}

}  // namespace
