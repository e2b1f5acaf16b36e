/*
 * Checks how the renderer maps world positions to pixels and which mesh triangles it counts as
 * facing the viewer. The fixture sets a 1080 x 1920 output and a camera off the origin, so a
 * mapping that ignored the camera's position would show up. The first tests cover the mapping, its
 * inverse and the view without a camera. The coin tests then turn a cylinder and examine its
 * visible triangles and screen vertices through the same renderer.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

// The camera is never handed to the renderer; adding it to an object in the engine's scene is
// enough for the projection to use it.
class ProjectionTest : public ::testing::Test {
 protected:
  ProjectionTest() {
    renderer.SetOutputSize({1080, 1920});
    engine::GameObject* eye = engine.scene().CreateObject("Main Camera");
    eye->transform()->SetLocalPosition({0.5f, -1.0f, -10});
    camera = eye->AddComponent<engine::Camera>();
  }

  // Must stay ahead of `renderer`, which is initialised from it; members are initialised in the
  // order they are declared.
  engine::Engine engine;
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  engine::Camera* camera;
};

TEST_F(ProjectionTest, TheCameraCentreLandsMidScreenAndTheHalfHeightFillsIt) {
  // The point's z differs from the other checks' and has no effect on where it lands.
  const Vector2 centre = renderer.WorldToScreen({0.5f, -1.0f, 3});
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  // 6.4 units above the centre is the top edge; y grows downwards on screen.
  EXPECT_FLOAT_EQ(renderer.WorldToScreen({0.5f, 5.4f, 0}).y, 0);
  // The bottom edge: 6.4 units below the centre at -1. The whole height is 12.8 units, and 1920 /
  // 12.8 gives the 150 pixels per unit checked next.
  EXPECT_FLOAT_EQ(renderer.WorldToScreen({0.5f, -7.4f, 0}).y, 1920);
  EXPECT_FLOAT_EQ(renderer.PixelsPerUnit(), 150);
  // Units are square: one unit across is as many pixels as one unit up.
  EXPECT_FLOAT_EQ(renderer.WorldToScreen({1.5f, -1.0f, 0}).x - 540, 150);

  // Half the size shows half as much world, 1920 / 6.4 = 300, and the renderer must pick this up
  // with no further call.
  camera->SetOrthographicSize(3.2f);
  EXPECT_FLOAT_EQ(renderer.PixelsPerUnit(), 300);
}

// The origin, for instance, goes to (465, 810): half a unit left of the centre and one unit above
// it. The tolerance of 1e-4 units is 0.015 pixels.
TEST_F(ProjectionTest, ScreenToWorldUndoesWorldToScreen) {
  for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{2.5f, 3.75f, 0}, Vector3{-3.6f, -6.4f, 0}}) {
    const Vector3 back = renderer.ScreenToWorld(renderer.WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
  }
}

TEST_F(ProjectionTest, WithoutACameraTheDefaultViewIsCentredOnTheOrigin) {
  // A second engine whose scene gets no camera; the fixture's own engine has one and would put the
  // origin elsewhere.
  engine::Engine bare;
  engine::Renderer& alone = bare.Subsystem<engine::Renderer>();
  alone.SetOutputSize({1080, 1920});
  EXPECT_EQ(alone.camera(), nullptr);
  EXPECT_FLOAT_EQ(alone.WorldToScreen({0, 0, 0}).x, 540);
  EXPECT_FLOAT_EQ(alone.WorldToScreen({0, 0, 0}).y, 960);
}

TEST_F(ProjectionTest, ACoinShowsOneFaceAndTheOtherAfterHalfATurn) {
  engine::GameObject* coin = engine.scene().CreateObject("Coin");
  auto* mesh = coin->AddComponent<engine::MeshRenderer>();
  mesh->SetMesh(engine::Mesh::Cylinder(1.0f, 0.1f, 32));
  constexpr std::size_t kFront = 0, kBack = 1;
  // Submeshes hold three indices per triangle. Both faces must have the same count, as one number
  // serves for both below.
  const int faceTriangles = static_cast<int>(mesh->mesh()->submeshes[kFront].size() / 3);
  ASSERT_EQ(faceTriangles, static_cast<int>(mesh->mesh()->submeshes[kBack].size() / 3));
  struct Case {
    Vector3 euler;
    bool frontShows;
  };
  // A tilt about x or y swaps the faces once it passes 90°, so 60° still shows the front and 120°
  // the back. Spinning about z swaps nothing. -2156° is six whole turns back plus 4°, so the front
  // shows.
  for (const Case& c : {Case{{0, 0, 0}, true}, Case{{180, 0, 0}, false}, Case{{0, 180, 0}, false},
                        Case{{0, 360, 0}, true}, Case{{0, 0, 180}, true}, Case{{0, -2156, 0}, true},
                        Case{{60, 0, 0}, true}, Case{{0, 120, 0}, false}}) {
    coin->transform()->SetLocalEulerAngles(c.euler);
    const int front = mesh->VisibleTriangles(renderer, kFront);
    const int back = mesh->VisibleTriangles(renderer, kBack);
    const std::string label = "at (" + std::to_string(c.euler.x) + ", " + std::to_string(c.euler.y) + ", " +
                              std::to_string(c.euler.z) + ")";
    // A face is flat, so its triangles turn together: all of them show or none do.
    EXPECT_EQ(front, c.frontShows ? faceTriangles : 0) << label;
    EXPECT_EQ(back, c.frontShows ? 0 : faceTriangles) << label;
  }
}

TEST_F(ProjectionTest, TheCoinsRimShowsOnlyWhenItIsTurned) {
  engine::GameObject* coin = engine.scene().CreateObject("Coin");
  auto* mesh = coin->AddComponent<engine::MeshRenderer>();
  mesh->SetMesh(engine::Mesh::Cylinder(1.0f, 0.2f, 32));
  // The view is orthographic, so the rim stays edge-on even for a coin away from the middle of the
  // screen.
  EXPECT_EQ(mesh->VisibleTriangles(renderer, 2), 0) << "face on, the rim is edge-on";
  coin->transform()->SetLocalEulerAngles({40, 0, 0});
  const int rim = mesh->VisibleTriangles(renderer, 2);
  EXPECT_GT(rim, 0);
  // 64 is two triangles for each of the 32 segments.
  EXPECT_LT(rim, 64) << "only the near half of the band faces the camera";
}

TEST_F(ProjectionTest, ATurnedDiscIsForeshortenedAroundItsCentre) {
  engine::GameObject* coin = engine.scene().CreateObject("Coin");
  coin->transform()->SetLocalPosition({2, 1, 0});
  auto* mesh = coin->AddComponent<engine::MeshRenderer>();
  mesh->SetMesh(engine::Mesh::Cylinder(1.0f, 0.1f, 32));
  coin->transform()->SetLocalEulerAngles({0, 60, 0});
  const auto items = mesh->BuildItems(renderer);
  ASSERT_FALSE(items.empty());
  // Start beyond any screen position, so the first vertex replaces both.
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& v : items[0].vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  // Works out at (765, 660): 1.5 units right of the camera and 2 above, at 150 pixels each.
  const Vector2 centre = renderer.WorldToScreen({2, 1, 0});
  EXPECT_NEAR((minX + maxX) / 2, centre.x, 15) << "the disc stays where its object is";
  // A disc of radius 1 is 300 pixels wide face on, and turning it 60° about y leaves 150.
  EXPECT_NEAR(maxX - minX, 2 * 150 * 0.5f, 20) << "cos 60° of its width";
}

}  // namespace
