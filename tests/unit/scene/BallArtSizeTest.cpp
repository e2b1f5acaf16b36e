#include <gtest/gtest.h>

#include <cmath>

#include "app/scene/BallObjectTemplates.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

// The floating ball's art is rasterised for the pixels it covers on the screen
// at hand, so it is never scaled up (a 512-pixel raster stretched over a large
// ball showed a stepped rim in software drawing).
class BallArtSizeTest : public test::AppFixture, public ::testing::WithParamInterface<engine::PixelSize> {};

TEST_P(BallArtSizeTest, TheBallIsRasterisedAtLeastAsLargeAsItIsDrawn) {
  engine.Subsystem<engine::Renderer>().SetOutputSize(GetParam());
  LoadMain();
  Frames(2);
  engine::MeshRenderer* ball = nullptr;
  for (engine::GameObject* object : engine.scene().AllObjects(false))
    if (object->name() == "Ball" && object->GetComponent<engine::MeshRenderer>()) ball = object->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(ball->material() && ball->material()->mainTexture());
  const float drawn = app::BallObjectTemplates::kBallDiameter * engine.Subsystem<engine::Renderer>().PixelsPerUnit();
  const int raster = ball->material()->mainTexture()->width();
  EXPECT_GE(raster, std::floor(drawn)) << "not scaled up";
  EXPECT_LE(raster, std::ceil(drawn * 1.05f)) << "nor made needlessly large";
}

INSTANTIATE_TEST_SUITE_P(Screens, BallArtSizeTest,
                         ::testing::Values(engine::PixelSize{720, 1280}, engine::PixelSize{1080, 1920},
                                           engine::PixelSize{1440, 3200}, engine::PixelSize{2048, 2732}));

}  // namespace
