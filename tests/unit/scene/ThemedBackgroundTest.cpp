#include <gtest/gtest.h>

#include <cmath>

#include "app/scene/ThemeCatalogue.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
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

}  // namespace
