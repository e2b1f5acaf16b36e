/*
 * Checks how a lit material and a directional light change the items a mesh renderer builds for a
 * flat disc. The fixture places a camera at z = -10 and a shiny disc at the origin; the tests add
 * a light, turn the disc or switch lighting off, then rebuild the items and compare vertex
 * colours. Nothing is rasterised: brightness is read from the built vertices. Items are snapshots,
 * so they have to be built again after a change to the light, the material or the transform.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::Color;
using engine::Vector3;

constexpr std::size_t kFront = 0;

class MeshLightingTest : public ::testing::Test {
 protected:
  MeshLightingTest() {
    renderer.SetOutputSize({1080, 1920});
    engine::GameObject* eye = engine.scene().CreateObject("Main Camera");
    eye->transform()->SetLocalPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>();
    engine::GameObject* disc = engine.scene().CreateObject("Disc");
    mesh = disc->AddComponent<engine::MeshRenderer>();
    // Three rings give the flat face corners inside its outline; with rim corners alone a
    // highlight in the middle would have no vertex to show on.
    mesh->SetMesh(engine::Mesh::Cylinder(1.0f, 0.1f, 32, 3));
    material = std::make_shared<engine::Material>("metal");
    material->SetLit(true);
    material->SetFloat("_Specular", 0.8f);
    material->SetFloat("_Shininess", 20);
    mesh->SetMaterial(material);
  }
  // Ambient 0.3 plus intensity 0.7 makes exactly 1 on a face square to the light, so expected
  // values follow from the cosine alone. `direction` is the way the light travels: +z runs from
  // the camera to the disc.
  engine::DirectionalLight* Light(const Vector3& direction) {
    auto* light = engine.scene().CreateObject("Light")->AddComponent<engine::DirectionalLight>();
    light->direction = direction;
    light->ambient = Color(0.3f, 0.3f, 0.3f, 1);
    light->intensity = 0.7f;
    return light;
  }
  // The items of the face turned towards the camera: its surface and, when lit up, its highlight.
  std::vector<engine::RenderItem> FaceItems() {
    std::vector<engine::RenderItem> items;
    // Items are told apart by size: the ringed front face has 158 triangles, so 474 vertices,
    // while the rim has at most 64 triangles, so 192. A mesh whose front and rim had equal counts
    // would defeat this.
    for (engine::RenderItem& item : mesh->BuildItems(renderer))
      if (item.vertices.size() == 3 * static_cast<std::size_t>(mesh->VisibleTriangles(renderer, kFront)))
        items.push_back(std::move(item));
    return items;
  }
  // Mean of the three colour channels over the vertices, 1 for plain white. Alpha is left out, and
  // the item must have vertices, as an empty one divides zero by zero.
  static float Brightness(const engine::RenderItem& item) {
    float sum = 0;
    for (const auto& v : item.vertices) sum += v.color.r + v.color.g + v.color.b;
    return sum / (3.0f * item.vertices.size());
  }

  engine::Engine engine;
  // Bound to a subsystem of `engine`, which therefore has to be declared first.
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  engine::MeshRenderer* mesh = nullptr;
  engine::MaterialPtr material;
};

TEST_F(MeshLightingTest, RingsCutTheFaceWithoutChangingItsOutline) {
  const auto plain = engine::Mesh::Cylinder(1.0f, 0.1f, 32);
  const auto ringed = engine::Mesh::Cylinder(1.0f, 0.1f, 32, 3);
  EXPECT_EQ(plain->submeshes[kFront].size() / 3, 30u) << "a convex 32-gon";
  EXPECT_EQ(ringed->submeshes[kFront].size() / 3, 30u + 2u * 32u * 2u) << "and two bands of 32 quads";
  EXPECT_EQ(plain->submeshes[2].size(), ringed->submeshes[2].size()) << "the rim is the same band";
  for (int i : ringed->submeshes[1]) EXPECT_EQ(ringed->vertices[i].normal, (Vector3{0, 0, 1}));
  for (int i : ringed->submeshes[2]) {
    const engine::MeshVertex& v = ringed->vertices[i];
    // The radius is 1, so (x, y) is itself a unit vector and its dot product with a unit normal
    // reaches 1 only when the two are parallel.
    EXPECT_NEAR(v.normal.Dot(Vector3{v.position.x, v.position.y, 0}), 1.0f, 1e-5f) << "the rim's normals point out";
  }
}

TEST_F(MeshLightingTest, WithoutALitMaterialOrALightNothingChanges) {
  material->SetLit(false);
  Light({0, 0, 1});
  std::vector<engine::RenderItem> items = FaceItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(Brightness(items[0]), 1.0f);
  engine.scene().Destroy(engine.scene().FindByName("Light"));
  // The flush completes the removal before the items are rebuilt, so the second half really runs
  // with a lit material and no light.
  engine.scene().FlushDestroys();
  material->SetLit(true);
  items = FaceItems();
  ASSERT_EQ(items.size(), 1u) << "no light in the scene: drawn as it is";
  EXPECT_FLOAT_EQ(Brightness(items[0]), 1.0f);
}

TEST_F(MeshLightingTest, AFaceIsBrightestFacingTheLightAndCatchesAHighlightOnlyWhenItMirrorsItToTheEye) {
  Light({0, 0, 1});  // from behind the camera, straight at the disc
  std::vector<engine::RenderItem> items = FaceItems();
  ASSERT_EQ(items.size(), 2u) << "the surface and, over it, the highlight";
  EXPECT_NEAR(Brightness(items[0]), 1.0f, 1e-4f) << "ambient 0.3 + 0.7 square on";
  // Additive blending lays the highlight over the surface without hiding it. The checks rely on
  // the surface coming first and the highlight second.
  EXPECT_EQ(items[1].blend, engine::BlendMode::Additive);
  EXPECT_EQ(items[1].texture, nullptr);
  EXPECT_GT(Brightness(items[1]), 0.5f);
  EXPECT_EQ(items[1].key.depth, items[0].key.depth) << "sorted with its surface";

  // Turned 50° away: dimmer, and the mirror direction misses the eye.
  mesh->transform()->SetLocalEulerAngles({50, 0, 0});
  items = FaceItems();
  ASSERT_FALSE(items.empty());
  // The normal is now 50° from the light: 0.3 + 0.7 * 0.643 is about 0.75.
  EXPECT_NEAR(Brightness(items[0]), 0.3f + 0.7f * std::cos(50.0f * 3.14159265f / 180), 0.02f);
  EXPECT_EQ(items.size(), 1u) << "no highlight drawn";

  // A light from where the turned face mirrors it to the eye: the highlight is back.
  engine.scene().FindByName("Light")->GetComponent<engine::DirectionalLight>()->direction =
      engine::Quaternion::Euler({100, 0, 0}).Rotate({0, 0, 1});
  // The light now comes from 100° round x and the face leans 50°, so its normal lies halfway
  // between light and eye, which is what a mirror reflection needs.
  items = FaceItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_GT(Brightness(items[1]), 0.3f);
}

// The normal and the light's direction are the same all over the flat face, so a difference
// between its corners can come only from the direction to the eye.
TEST_F(MeshLightingTest, TheHighlightVariesAcrossAFaceSeenFromTheCamerasEye) {
  Light({0, 0, 1});
  const std::vector<engine::RenderItem> items = FaceItems();
  ASSERT_EQ(items.size(), 2u);
  const engine::Vector2 middle = renderer.WorldToScreen({0, 0, 0});
  const float radius = renderer.PixelsPerUnit();
  // The innermost ring of corners against the rim's.
  float inner = 0, edge = 0;
  int innerCount = 0, edgeCount = 0;
  for (const auto& v : items[1].vertices) {
    // Distance from the centre in disc radii: 0 in the middle, about 1 at the rim. Corners between
    // 0.4 and 0.95 belong to neither group.
    const float off = (v.position - middle).Magnitude() / radius;
    if (off < 0.4f) inner += v.color.r, ++innerCount;
    if (off > 0.95f) edge += v.color.r, ++edgeCount;
  }
  // Both counts are divisors below, so an empty group has to end the test here.
  ASSERT_GT(innerCount, 0);
  ASSERT_GT(edgeCount, 0);
  EXPECT_GT(inner / innerCount, edge / edgeCount) << "brightest in the middle, where the eye looks down the light";
}

}  // namespace
