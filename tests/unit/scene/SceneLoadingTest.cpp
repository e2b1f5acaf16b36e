/*
 * Registers a scene and a template under names, then checks what loading, instantiating and
 * finding give back. The scene's build function counts its runs, so objects from different loads
 * can be told apart in the journal. LoadSceneNow builds at once, while LoadScene waits for a frame
 * to end. Each Instantiate runs the template's function again under the given parent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "tests/support/LifecycleRecorder.hpp"

using ::testing::ElementsAre;
using test::LifecycleRecorder;

namespace {

struct Marker : engine::Component {};
struct Other : engine::Component {};

class SceneLoadingTest : public ::testing::Test {
 protected:
  SceneLoadingTest() {
    // Runs once for each load. The count goes into the recorder's label, so the first load gives
    // "keeper1" and the second "keeper2".
    scene.scenes().Register("level", [this](engine::Scene& s) {
      ++builds;
      s.CreateObject("Keeper")->AddComponent<LifecycleRecorder>(journal, "keeper" + std::to_string(builds));
      s.CreateObject("Scenery")->AddComponent<Marker>();
    });
    // Hands back the root, which is what Instantiate gives its caller.
    scene.templates().Register("Card", [](engine::Scene& s, engine::GameObject* parent) {
      engine::GameObject* root = s.CreateObject("Card", parent);
      s.CreateObject("Face", root)->AddComponent<Marker>();
      return root;
    });
  }

  // The journal outlives the engine: components still write to it while the scene is torn down.
  std::vector<std::string> journal;
  engine::Engine engine;
  engine::Scene& scene = engine.scene();
  int builds = 0;
};

TEST_F(SceneLoadingTest, ReloadReplacesTheSceneButKeepsPersistentObjects) {
  std::vector<std::string> loaded;
  scene.sceneLoaded.Connect([&](const std::string& name) { loaded.push_back(name); });
  ASSERT_TRUE(scene.LoadSceneNow("level"));
  engine::Ref<engine::GameObject> keeper(scene.FindByName("Keeper"));
  engine::Ref<engine::GameObject> scenery(scene.FindByName("Scenery"));
  // Only the keeper is marked, so the scenery from the same load shows what happens to an unmarked
  // object.
  scene.DontDestroyOnLoad(keeper.get());
  journal.clear();

  scene.LoadScene("level");
  EXPECT_TRUE(scenery.alive()) << "a load waits for the end of the frame";
  // The frame runs on the old scene first, and the reload follows at its end.
  engine.RunFrame(1.0 / 60.0);

  EXPECT_TRUE(keeper.alive());
  EXPECT_FALSE(scenery.alive());
  EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 1u) << "the new scenery only";
  // The reload builds a second Keeper beside the kept one: old Keeper, new Keeper and new Scenery
  // make three.
  EXPECT_EQ(scene.roots().size(), 3u) << "the kept object and the new scene's two roots";
  EXPECT_THAT(loaded, ElementsAre("level", "level"));
  // Only the front is checked, as later entries come from the same frame and the reload.
  EXPECT_EQ(journal.front(), "keeper1.Start") << "the kept object's first frame";
  EXPECT_EQ(scene.currentSceneName(), "level");
}

TEST_F(SceneLoadingTest, UnknownScenesAndTemplatesAreReportedNotBuilt) {
  EXPECT_FALSE(scene.LoadSceneNow("nowhere"));
  EXPECT_EQ(scene.Instantiate("Nothing"), nullptr);
  EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneLoadingTest, EveryInstantiationStartsFromTheTemplate) {
  engine::GameObject* table = scene.CreateObject("Table");
  engine::GameObject* first = scene.Instantiate("Card", table);
  // Changes the first copy before the second is made, so a copy taken from an earlier instance
  // would show the new name.
  first->child(0)->SetName("Changed");
  engine::GameObject* second = scene.Instantiate("Card", table);
  EXPECT_EQ(second->parent(), table);
  EXPECT_EQ(second->child(0)->name(), "Face");
  EXPECT_EQ(table->childCount(), 2u);
}

TEST_F(SceneLoadingTest, FindsByTypeTagAndAncestry) {
  engine::GameObject* root = scene.CreateObject("Root");
  root->AddComponent<Other>();
  engine::GameObject* hidden = scene.CreateObject("Hidden", root);
  // Holds the only Marker, so the finds below come out empty unless inactive objects are asked
  // for.
  hidden->SetActive(false);
  hidden->AddComponent<Marker>();
  engine::GameObject* leaf = scene.CreateObject("Leaf", root);
  leaf->SetTag("Player");

  EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr) << "inactive objects are skipped by default";
  EXPECT_NE(scene.FindObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(scene.FindWithTag("Player"), leaf);
  // The leaf has no Other itself, so the search must climb to the root.
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), root->GetComponent<Other>());
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
}

}  // namespace
