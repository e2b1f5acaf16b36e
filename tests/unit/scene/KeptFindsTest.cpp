// The scene keeps what FindObjectsOfType found, per type, until the tree
// changes; each case changes the tree after a find and checks that the next
// find gives exactly what a fresh walk would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/scene/Scene.hpp"

namespace {

class Marker : public engine::Component {};
class Special : public Marker {};  // found as a Marker too

class KeptFindsTest : public ::testing::Test {
 protected:
  KeptFindsTest() {
    a = Make("A");
    b = Make("B");
  }

  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<Marker>();
    return o;
  }
  // Gives names in the order of the find, which lets a case check order as well as membership: a
  // parent comes before its child, and the child before the parent's next sibling.
  template <typename T>
  std::vector<std::string> Found(bool includeInactive = false) {
    std::vector<std::string> names;
    for (T* found : scene.FindObjectsOfType<T>(includeInactive)) names.push_back(found->gameObject()->name());
    return names;
  }

  engine::Engine engine;
  // Bound to a member of `engine`, so it has to be declared after it.
  engine::Scene& scene = engine.scene();
  engine::GameObject* a = nullptr;
  engine::GameObject* b = nullptr;
};

TEST_F(KeptFindsTest, EveryChangeToTheTreeIsSeenByTheNextFind) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* change;
    // Captures `this` and not the objects, because `a` and `b` are made anew after each case and
    // must be read when the change runs.
    std::function<void()> make;
    // `active` is for the default find and `all` for the one that includes inactive objects; the
    // two differ only in the deactivation case.
    Names active, all;
  };
  // The object's case flushes because a destroyed object stays in the tree until then, while a
  // destroyed component has to be missing from finds without a flush.
  const std::vector<Case> cases = {
      {"an object made", [this] { Make("C"); }, {"A", "B", "C"}, {"A", "B", "C"}},
      {"a component added", [this] { scene.CreateObject("Plain")->AddComponent<Special>(); }, {"A", "B", "Plain"},
       {"A", "B", "Plain"}},
      {"a child made", [this] { Make("Child", a); }, {"A", "Child", "B"}, {"A", "Child", "B"}},
      {"a component destroyed", [this] { scene.Destroy(a->GetComponent<Marker>()); }, {"B"}, {"B"}},
      {"an object destroyed", [this] { scene.Destroy(a), scene.FlushDestroys(); }, {"B"}, {"B"}},
      {"an object deactivated", [this] { a->SetActive(false); }, {"B"}, {"A", "B"}},
      {"an object re-parented", [this] { a->SetParent(b); }, {"B", "A"}, {"B", "A"}},
      {"roots re-ordered", [this] { b->SetSiblingIndex(0); }, {"B", "A"}, {"B", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // These two finds fill what the scene keeps, for either setting of the flag. Without them the
    // finds after the change would have nothing stale to give back.
    ASSERT_EQ(Found<Marker>(), (Names{"A", "B"}));
    ASSERT_EQ(Found<Marker>(true), (Names{"A", "B"}));
    c.make();
    EXPECT_EQ(Found<Marker>(), c.active);
    EXPECT_EQ(Found<Marker>(true), c.all);
    // Destroy only queues the roots, so the list being walked stays whole until the flush below.
    for (engine::GameObject* root : scene.roots()) scene.Destroy(root);
    scene.FlushDestroys();
    a = Make("A");
    b = Make("B");
  }
}

TEST_F(KeptFindsTest, EachTypeIsKeptApart) {
  scene.CreateObject("Plain")->AddComponent<Special>();
  EXPECT_EQ(Found<Marker>(), (std::vector<std::string>{"A", "B", "Plain"}));
  EXPECT_EQ(Found<Special>(), (std::vector<std::string>{"Plain"}));
  EXPECT_EQ(Found<Marker>(), (std::vector<std::string>{"A", "B", "Plain"})) << "asked again, from what was kept";
}

}  // namespace
