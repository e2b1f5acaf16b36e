/*
 * Checks that the shadow copies the ball's world x while keeping its own world height and depth.
 * Each test builds a bare scene, points the shadow at a ball's transform and runs frames, since
 * the position is updated as the engine steps.
 */
#include <gtest/gtest.h>

#include "app/ball/BallShadow.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::Vector3;

TEST(BallShadowTest, FollowsTheBallSidewaysOnlyAndStaysPutOnceTheBallIsGone) {
  engine::Engine e;
  engine::GameObject* ball = e.scene().CreateObject("_moving");
  engine::GameObject* shadowObject = e.scene().CreateObject("Shadow");
  shadowObject->transform()->SetPosition({0, -1.5f, 0.25f});
  auto* shadow = shadowObject->AddComponent<app::BallShadow>();
  shadow->_ball = engine::Ref<engine::Transform>(ball->transform());

  // Height and depth change along with x, so a shadow that copied either of them would be caught.
  const Vector3 ballAt[] = {{2, 5, -3}, {-1.5f, -4, 7}, {0.25f, 0, 0}};
  for (const Vector3& at : ballAt) {
    ball->transform()->SetPosition(at);
    e.RunFrame(1.0 / 60.0);
    EXPECT_EQ(shadowObject->transform()->position(), Vector3(at.x, -1.5f, 0.25f));
  }
  e.scene().Destroy(ball);
  e.RunFrame(1.0 / 60.0);
  // Another frame with the ball already gone: the shadow must keep its last x, 0.25.
  e.RunFrame(1.0 / 60.0);
  EXPECT_EQ(shadowObject->transform()->position(), Vector3(0.25f, -1.5f, 0.25f));
}

// The height and depth are the shadow's own when it came to life, not its
// parent's later moves.
TEST(BallShadowTest, KeepsItsWorldHeightWhenItsParentMoves) {
  engine::Engine e;
  engine::GameObject* root = e.scene().CreateObject("BallObject");
  root->transform()->SetPosition({0, 1, 0});
  engine::GameObject* ball = e.scene().CreateObject("_moving", root);
  engine::GameObject* shadowObject = e.scene().CreateObject("Shadow", root);
  shadowObject->transform()->SetLocalPosition({0, -3, 0});
  shadowObject->AddComponent<app::BallShadow>()->_ball = engine::Ref<engine::Transform>(ball->transform());
  // The shadow came to life at world height 1 - 3 = -2. Simply carried by its parent it would now
  // be at 1.4 - 3 = -1.6, so -2 shows that the height is held.
  root->transform()->SetPosition({0.5f, 1.4f, 0});
  e.RunFrame(1.0 / 60.0);
  EXPECT_EQ(shadowObject->transform()->position(), Vector3(0.5f, -2, 0));
}

}  // namespace
