// The engine pieces the finger chooser stands on: touches still down, and
// particles born on a rim and drawn in screen pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace {

TEST(TouchesDownTest, ATouchLiftedInThisFrameIsNoLongerDown) {
  engine::Input input;
  input.TouchDown(4, {10, 10});
  input.TouchDown(7, {20, 20});
  input.TouchDown(9, {30, 30});
  // Of fingers 4, 7 and 9 the middle one is lifted. The list still has three entries, but the
  // touches down are 4 and 9, so index 1 skips finger 7 and gives 9.
  input.TouchUp(7);
  EXPECT_EQ(input.touchCount(), 3) << "the lift still shows in the list this frame";
  EXPECT_EQ(input.touchesDown(), 2);
  ASSERT_NE(input.GetTouchDown(1), nullptr);
  EXPECT_EQ(input.GetTouchDown(1)->fingerId, 9);
  // The index counts touches that are down and is not a finger id; one outside 0 to 1 gives null
  // here.
  EXPECT_EQ(input.GetTouchDown(2), nullptr);
  EXPECT_EQ(input.GetTouchDown(-1), nullptr);
  // The lifted touch leaves the list with the new frame, which must not change what counts as
  // down.
  input.NewFrame();
  EXPECT_EQ(input.touchesDown(), 2);
  EXPECT_EQ(input.GetTouchDown(1)->fingerId, 9);
}

// The thickness is the share of the radius, from the rim inwards, in which particles are born.
// With radius 50 and thickness 0.25 they lie between 37.5 and 50 from the centre.
TEST(ParticleShapeTest, ARimOnlyShapeBirthsEveryParticleOnItsRim) {
  const struct {
    float thickness;
    float innermost;  // fraction of the radius
  } cases[] = {{0.0f, 1.0f}, {0.25f, 0.75f}, {1.0f, 0.0f}};
  for (const auto& c : cases) {
    engine::Engine e;
    engine::GameObject* object = e.scene().CreateObject("Sparks");
    object->transform()->SetPosition({100, 200, 0});
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->shapeRadius = 50;
    particles->radiusThickness = c.thickness;
    // Without speed the particles stay where they were born, so their distance from the centre is
    // the birth radius.
    particles->startSpeed = 0;
    particles->Emit(200);
    float nearest = 1;
    for (const auto& p : particles->particles()) {
      const float r = std::hypot(p.position.x - 100, p.position.y - 200) / 50;
      EXPECT_GE(r, c.innermost - 1e-3f) << "thickness " << c.thickness;
      EXPECT_LE(r, 1 + 1e-3f) << "thickness " << c.thickness;
      nearest = std::min(nearest, r);
    }
    // With 200 particles some must come close to the inner edge, for 0.25 below 0.85. This catches
    // a shape that uses only the outer part of its band.
    EXPECT_LT(nearest, c.innermost + 0.1f) << "thickness " << c.thickness << ": the inner part stays empty";
  }
}

TEST(ParticleShapeTest, ScreenParticlesAreDrawnInPixelsFromTheTop) {
  engine::Engine e;
  engine::Renderer& renderer = e.Subsystem<engine::Renderer>();
  engine::GameObject* object = e.scene().CreateObject("Ring");
  object->transform()->SetPosition({300, 1500, 0});  // canvas world: y up from the bottom
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->space = engine::RenderSpace::Screen;
  particles->startSpeed = 0;
  particles->startSize = 10;
  // One particle is one quad of four corners, which the division by 4 below relies on to get its
  // centre.
  particles->Emit(1);
  renderer.BuildFrame();
  const engine::RenderItem* drawn = nullptr;
  for (const engine::RenderItem& item : renderer.queue().items())
    if (item.space == engine::RenderSpace::Screen) drawn = &item;
  ASSERT_NE(drawn, nullptr);
  float cx = 0, cy = 0;
  for (const engine::RenderVertex& v : drawn->vertices) {
    cx += v.position.x / 4;
    cy += v.position.y / 4;
  }
  EXPECT_NEAR(cx, 300, 0.01f);
  // Screen y runs down from the top while the object's y runs up from the bottom, so the expected
  // value is height - 1500; at a height of 1920 that would be 420.
  EXPECT_NEAR(cy, static_cast<float>(renderer.screenSize().height) - 1500, 0.01f);
}

TEST(ParticleShapeTest, ParticlesThatFollowTheirEmitterAreDrawnWhereItIsNow) {
  for (bool follow : {false, true}) {
    engine::Engine e;
    engine::Renderer& renderer = e.Subsystem<engine::Renderer>();
    engine::GameObject* object = e.scene().CreateObject("Ring");
    object->transform()->SetPosition({300, 1500, 0});
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->space = engine::RenderSpace::Screen;
    particles->followEmitter = follow;
    particles->startSpeed = 0;
    particles->Emit(1);
    // Moved after the particle is born and before the frame is built: a following particle is
    // drawn at 500, one left behind stays at its birth place, 300.
    object->transform()->SetPosition({500, 1000, 0});
    renderer.BuildFrame();
    float cx = 0;
    for (const engine::RenderItem& item : renderer.queue().items())
      if (item.space == engine::RenderSpace::Screen)
        for (const engine::RenderVertex& v : item.vertices) cx += v.position.x / 4;
    // If nothing were drawn the sum would stay 0 and fail in both cases, so no separate check for
    // an item is needed.
    EXPECT_NEAR(cx, follow ? 500 : 300, 0.01f) << (follow ? "following" : "left behind");
  }
}

}  // namespace
