/*
 * Checks how local placement combines with a parent's into world placement, and back again. Apart
 * from the rotation round trip, which uses quaternions alone, each test builds a small hierarchy
 * in a fresh engine, sets local values and reads the world side, or the reverse. Vectors are
 * compared with a tolerance because rotations go through floating-point trigonometry.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"

namespace {

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST(TransformTest, ChildPlacementFollowsParentPositionRotationAndScale) {
  engine::Engine e;
  engine::GameObject* parent = e.scene().CreateObject("Parent");
  engine::GameObject* child = e.scene().CreateObject("Child", parent);
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({1, 0, 0});

  // Scale applies first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns to
  // (0,2,0) and shifts to (10,2,0).
  ExpectNear(child->transform()->position(), {10, 2, 0}, "a quarter turn counter-clockwise moves +x to +y");
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2}, "scale multiplies down the chain");
  ExpectNear(child->transform()->eulerAngles(), {0, 0, 90}, "rotation composes");

  // The inverse runs in the opposite order: (10,-4,0) less the parent's position is (0,-4,0),
  // turned back a quarter it is (-4,0,0), and halved (-2,0,0).
  child->transform()->SetPosition({10, -4, 0});
  ExpectNear(child->transform()->localPosition(), {-2, 0, 0}, "world placement maps back through the parent");
}

TEST(TransformTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
  engine::Engine e;
  engine::GameObject* a = e.scene().CreateObject("A");
  engine::GameObject* b = e.scene().CreateObject("B");
  engine::GameObject* item = e.scene().CreateObject("Item", a);
  a->transform()->SetLocalPosition({5, 5, 0});
  b->transform()->SetLocalPosition({-3, 1, 0});
  b->transform()->SetLocalEulerAngles({0, 0, 180});
  item->transform()->SetLocalPosition({1, 1, 0});

  // Keeping world (6,6,0) under B rewrites the local position: the offset from B is (9,5,0), which
  // B's half turn makes (-9,-5,0). The move back to A then carries exactly those values over.
  item->SetParent(b, true);
  ExpectNear(item->transform()->position(), {6, 6, 0}, "stays where it was");
  item->SetParent(a, false);
  ExpectNear(item->transform()->localPosition(), {-9, -5, 0}, "keeps its local values instead");
}

TEST(TransformTest, EulerAnglesStayAsSetAndReadNormalised) {
  engine::Engine e;
  engine::Transform* t = e.scene().CreateObject("Wheel")->transform();
  t->SetLocalEulerAngles({0, 0, -2156});
  EXPECT_FLOAT_EQ(t->rawLocalEulerAngles().z, -2156.0f);
  EXPECT_NEAR(t->localEulerAngles().z, 4.0f, 1e-3) << "-2156 is 4 degrees past six full turns";
  t->SetLocalEulerAngles({0, 0, 720});
  EXPECT_NEAR(t->localEulerAngles().z, 0.0f, 1e-3);
}

TEST(TransformTest, ThreeDimensionalTurnsRoundTripThroughWorldAngles) {
  engine::Engine e;
  engine::Transform* t = e.scene().CreateObject("Coin")->transform();
  for (const engine::Vector3& angles : {engine::Vector3{30, 45, 60}, engine::Vector3{300, 10, 200},
                                        engine::Vector3{89, 0, 0}}) {
    // Different Euler triples can describe one rotation, so the test compares where a probe vector
    // lands, not the angles.
    const engine::Quaternion q = engine::Quaternion::Euler(angles);
    const engine::Quaternion back = engine::Quaternion::Euler(q.ToEuler());
    const engine::Vector3 probe{0.3f, -0.7f, 0.2f};
    ExpectNear(back.Rotate(probe), q.Rotate(probe), "same rotation after a round trip");
  }
  (void)t;
}

TEST(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
  engine::Engine e;
  engine::GameObject* root = e.scene().CreateObject("Root");
  engine::GameObject* leaf = e.scene().CreateObject("Leaf", root);
  // The request would close a loop between root and leaf, so it is ignored and both keep their old
  // parents.
  root->SetParent(leaf);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(leaf->parent(), root);
}

}  // namespace
