#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "KeptSurface.hpp"
#include "engine/backends/sdl/SdlRenderBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DamageTracker.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::DamageTracker;
using engine::DrawnItem;
using engine::Rect;

constexpr Rect kOutput{0, 0, 100, 100};

float Area(const std::vector<Rect>& rects) {
  float area = 0;
  for (const Rect& r : rects) area += r.width * r.height;
  return area;
}

bool Covers(const std::vector<Rect>& rects, const Rect& want) {
  for (const Rect& r : rects)
    if (r.x <= want.x && r.y <= want.y && r.xMax() >= want.xMax() && r.yMax() >= want.yMax()) return true;
  return false;
}

TEST(DamageTrackerTest, DamageIsTheOldAndNewBoundsOfWhatChanged) {
  const DrawnItem back{1, {0, 0, 100, 100}}, ball{2, {10, 10, 20, 20}}, label{3, {60, 60, 10, 10}};
  struct Case {
    const char* what;
    std::vector<DrawnItem> next;
    std::vector<Rect> mustCover;
    float maxArea;
  };
  const std::vector<Case> cases{
      {"nothing changed", {back, ball, label}, {}, 0},
      {"the ball moved", {back, {2, {14, 10, 20, 20}}, label}, {{10, 10, 24, 20}}, 24 * 20},
      {"the label's pixels changed", {back, ball, {9, {60, 60, 10, 10}}}, {{60, 60, 10, 10}}, 100},
      {"the label went", {back, ball}, {{60, 60, 10, 10}}, 100},
      {"a label came", {back, ball, label, {4, {80, 0, 5, 5}}}, {{80, 0, 5, 5}}, 25},
      {"both moved apart", {back, {2, {12, 10, 20, 20}}, {3, {62, 60, 10, 10}}}, {{10, 10, 22, 20}, {60, 60, 12, 10}},
       22 * 20 + 12 * 10},
      {"the ball moved off the screen's edge", {back, {2, {-5, 10, 20, 20}}, label}, {{0, 10, 30, 20}}, 30 * 20},
  };
  for (const Case& c : cases) {
    DamageTracker tracker;
    EXPECT_EQ(tracker.Compare({back, ball, label}, 7, kOutput), std::vector<Rect>{kOutput}) << "first frame";
    const std::vector<Rect> damage = tracker.Compare(c.next, 7, kOutput);
    for (const Rect& want : c.mustCover) EXPECT_TRUE(Covers(damage, want)) << c.what;
    EXPECT_LE(Area(damage), c.maxArea) << c.what;
    for (const Rect& r : damage) EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= 100 && r.yMax() <= 100) << c.what;
  }
}

TEST(DamageTrackerTest, ForgettingOrANewFrameHashDamagesEverything) {
  DamageTracker tracker;
  const std::vector<DrawnItem> items{{1, {10, 10, 5, 5}}};
  tracker.Compare(items, 7, kOutput);
  EXPECT_TRUE(tracker.Compare(items, 7, kOutput).empty());
  EXPECT_EQ(tracker.Compare(items, 8, kOutput), std::vector<Rect>{kOutput}) << "a new clear colour";
  tracker.Forget();
  EXPECT_EQ(tracker.Compare(items, 8, kOutput), std::vector<Rect>{kOutput}) << "a target that lost its pixels";
}

TEST(DamageTrackerTest, ManyScatteredChangesAreJoinedIntoAFewRectangles) {
  std::vector<Rect> rects;
  for (int i = 0; i < 9; ++i) DamageTracker::Add(rects, {i * 11.0f, (i % 3) * 30.0f, 4, 4});
  EXPECT_LE(rects.size(), DamageTracker::kMaxRects);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Covers(rects, {i * 11.0f, (i % 3) * 30.0f, 4, 4})) << i;
  for (std::size_t a = 0; a < rects.size(); ++a)
    for (std::size_t b = a + 1; b < rects.size(); ++b)
      EXPECT_FALSE(rects[a].x < rects[b].xMax() && rects[b].x < rects[a].xMax() && rects[a].y < rects[b].yMax() &&
                   rects[b].y < rects[a].yMax())
          << "overlapping rectangles would be drawn twice";
}

// Moving, turning, fading and removing sprites over a kept frame, redrawing
// only the damage, must leave exactly the pixels of a frame drawn whole.
TEST(DamageTrackerTest, RedrawingOnlyTheDamageGivesTheWholeFramesPixels) {
  engine::Engine engine;
  engine::GameObject* eye = engine.scene().CreateObject("Main Camera");
  eye->transform()->SetLocalPosition({0, 0, -10});
  eye->AddComponent<engine::Camera>();
  const auto sprite = [&](const char* name, engine::Vector3 at, int order) {
    auto texture = std::make_shared<engine::Texture>(40, 40, name);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        texture->SetPixel(x, y, engine::Color(x / 40.0f, y / 40.0f, order * 0.3f, (x + y) % 7 == 0 ? 0.0f : 0.8f));
    engine::GameObject* object = engine.scene().CreateObject(name);
    object->transform()->SetLocalPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite::Create(name, texture, 20));
    renderer->SetOrderInLayer(order);
    return renderer;
  };
  auto* back = sprite("Back", {0, 0, 0}, 0);
  auto* ball = sprite("Ball", {0.5f, 0, 0}, 1);
  auto* decor = sprite("Decor", {-2, 3, 0}, 2);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  test::KeptSurface kept(180, 320);
  ASSERT_TRUE(renderer.DrawIfChanged(kept.backend()));
  for (int step = 1; step <= 12; ++step) {
    ball->transform()->SetLocalPosition({0.5f + step * 0.13f, step * 0.07f, 0});
    if (step % 3 == 0) ball->transform()->SetLocalEulerAngles({0, 0, step * 7.0f});
    if (step % 4 == 0) decor->SetColor(engine::Color(1, 1, 1, 1.0f - step * 0.05f));
    if (step == 10) back->gameObject()->SetActive(false);
    ASSERT_TRUE(renderer.DrawIfChanged(kept.backend())) << step;
    if (step != 10) {
      float area = 0;
      for (const Rect& r : renderer.lastDamage()) area += r.width * r.height;
      EXPECT_LT(area, 180 * 320 / 2) << "step " << step << " redrew most of the screen";
    }
    test::KeptSurface whole(180, 320);
    renderer.DrawFrame(whole.backend(), false);
    EXPECT_EQ(kept.DifferingFrom(whole), 0) << "step " << step;
  }
}

}  // namespace
