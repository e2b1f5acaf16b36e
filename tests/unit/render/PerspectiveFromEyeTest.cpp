/*
 * Checks the perspective that meshes can be drawn with, as seen from the camera's eye. One test
 * compares projected points with the flat world's screen positions, the other counts which
 * triangles of a disc face the viewer as it moves from below the eye to above it. Both rest on the
 * fixture's camera at x = y = 0 and its 1080 x 1920 output.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::Vector3;

class PerspectiveFromEyeTest : public ::testing::Test {
 protected:
  PerspectiveFromEyeTest() {
    renderer.SetOutputSize({1080, 1920});
    engine::GameObject* eye = engine.scene().CreateObject("Main Camera");
    eye->transform()->SetLocalPosition({0, 0, -10});
    camera = eye->AddComponent<engine::Camera>();
  }

  engine::Engine engine;
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  engine::Camera* camera;
};

TEST_F(PerspectiveFromEyeTest, TheFlatWorldKeepsItsScaleNearerGrowsFurtherShrinks) {
  struct Case {
    Vector3 world;
    float scaleAgainstFlat;  // distance from the centre against the same x, y at z = 0
  };
  // The scale is 12 / (12 + z): 1.2 at z = -2 and 0.8 at z = 3. The 12 is the mesh perspective
  // distance in force here, not the camera's own 10 from the flat world.
  for (const Case& c : {Case{{2, -3, 0}, 1}, Case{{2, -3, -2}, 12.0f / 10}, Case{{2, -3, 3}, 12.0f / 15}}) {
    const Vector3 seen = renderer.ProjectFromEye(c.world);
    const engine::Vector2 flat = renderer.WorldToScreen({c.world.x, c.world.y, 0});
    // 540 and 960 are the middle of the output, the point the perspective scales around, so
    // offsets from it are compared and not raw positions.
    EXPECT_NEAR(seen.x - 540, (flat.x - 540) * c.scaleAgainstFlat, 0.01f) << "z " << c.world.z;
    EXPECT_NEAR(seen.y - 960, (flat.y - 960) * c.scaleAgainstFlat, 0.01f) << "z " << c.world.z;
  }
  // A distance of zero turns the perspective off, so depth no longer moves the point.
  camera->SetMeshPerspectiveDistance(0);
  EXPECT_FLOAT_EQ(renderer.ProjectFromEye({2, -3, -2}).x, renderer.WorldToScreen({2, -3, 0}).x) << "orthographic";
}

// A disc lying flat below the eye: foreshortened around its own centre it is
// edge-on, seen from the eye its top face shows.
TEST_F(PerspectiveFromEyeTest, AFlatDiscBelowTheEyeShowsItsTopFace) {
  engine::GameObject* disc = engine.scene().CreateObject("Disc");
  disc->transform()->SetLocalPosition({0, -3, 0});
  disc->transform()->SetLocalEulerAngles({90, 0, 0});
  auto* mesh = disc->AddComponent<engine::MeshRenderer>();
  mesh->SetMesh(engine::Mesh::Cylinder(1.0f, 0.1f, 32));
  const int faceTriangles = static_cast<int>(mesh->mesh()->submeshes[0].size() / 3);
  // The quarter turn about x points submesh 0 up and submesh 1 down. A flat face has one plane, so
  // its triangles show all together or not at all.
  EXPECT_EQ(mesh->VisibleTriangles(renderer, 0), 0);
  mesh->SetPerspectiveFromEye(true);
  EXPECT_EQ(mesh->VisibleTriangles(renderer, 0), faceTriangles);
  EXPECT_EQ(mesh->VisibleTriangles(renderer, 1), 0);
  // Only the height changes, yet the visible face swaps: the side shown depends on where the disc
  // lies from the eye, not on its rotation alone.
  disc->transform()->SetLocalPosition({0, 3, 0});
  EXPECT_EQ(mesh->VisibleTriangles(renderer, 0), 0) << "above the eye it is seen from below";
  EXPECT_EQ(mesh->VisibleTriangles(renderer, 1), faceTriangles);
}

}  // namespace
