/*
 * Takes small scenes through waking, starting, updating, switching off and destruction, and
 * compares the order of steps with what is expected. Recorders append their label and step to one
 * shared journal, which most cases read and some clear between stages. Waking, enabling and
 * disabling show up as soon as they are caused, unless a build scope holds them back. Start and
 * Update need a frame, and destruction needs the end of a frame or a flush. Handles taken before a
 * destroy show whether the object is really gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/scene/Ref.hpp"
#include "tests/support/LifecycleRecorder.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::LifecycleRecorder;

namespace {

class SceneLifecycleTest : public ::testing::Test {
 protected:
  void Frame() { engine.RunFrame(1.0 / 60.0); }

  // The journal outlives the engine: components still write to it while the scene is torn down.
  std::vector<std::string> journal;
  engine::Engine engine;
  engine::Scene& scene = engine.scene();
};

TEST_F(SceneLifecycleTest, ComponentsComeToLifeStartOnceAndUpdateEveryFrame) {
  engine::GameObject* object = scene.CreateObject("A");
  object->AddComponent<LifecycleRecorder>(journal, "a");
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

  // The first frame gives Start and then Update; the second gives only Update.
  Frame();
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"));
}

TEST_F(SceneLifecycleTest, ObjectsBuiltTogetherWakeInExecutionOrderAfterTheBuild) {
  {
    // Holds back waking until the inner block ends, so the order of adding no longer decides who
    // wakes first.
    engine::Scene::BuildScope build(scene);
    engine::GameObject* object = scene.CreateObject("Context");
    object->AddComponent<LifecycleRecorder>(journal, "service");
    // Added after "service" but wakes before it because of its order of -1000. Each component gets
    // Awake and OnEnable together before the next one wakes.
    object->AddComponent<LifecycleRecorder>(journal, "context", -1000);
    scene.CreateObject("Other")->AddComponent<LifecycleRecorder>(journal, "other");
    EXPECT_THAT(journal, IsEmpty()) << "nothing wakes while the build is open";
  }
  EXPECT_THAT(journal, ElementsAre("context.Awake", "context.OnEnable", "service.Awake", "service.OnEnable",
                                   "other.Awake", "other.OnEnable"));
}

TEST_F(SceneLifecycleTest, ActivationCascadesAndRespectsInactiveChildren) {
  engine::GameObject* parent = scene.CreateObject("Parent");
  engine::GameObject* child = scene.CreateObject("Child", parent);
  engine::GameObject* hidden = scene.CreateObject("Hidden", parent);
  // Switched off before its recorder is added, so that the recorder has not woken when the parent
  // is toggled below.
  hidden->SetActive(false);
  parent->AddComponent<LifecycleRecorder>(journal, "parent");
  child->AddComponent<LifecycleRecorder>(journal, "child");
  hidden->AddComponent<LifecycleRecorder>(journal, "hidden");
  EXPECT_THAT(journal, ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"))
      << "a component on an inactive object waits to come to life";

  journal.clear();
  parent->SetActive(false);
  // Children are told before their parent on the way down; on the way up, below, the parent comes
  // first.
  EXPECT_THAT(journal, ElementsAre("child.OnDisable", "parent.OnDisable"));
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by the parent, which is how it comes back by itself when the
  // parent does.
  EXPECT_TRUE(child->activeSelf());

  journal.clear();
  parent->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("parent.OnEnable", "child.OnEnable"));

  journal.clear();
  // The first activation brings the Awake that was held back, whereas the parent and child above
  // got only OnEnable the second time.
  hidden->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("hidden.Awake", "hidden.OnEnable"));
}

// An update needs both the component enabled and its object active. Of the four frames, the second
// fails on the component and the third on the object, so the count goes 1, 1, 1, 2.
TEST_F(SceneLifecycleTest, InactiveComponentsAreNotUpdated) {
  engine::GameObject* object = scene.CreateObject("A");
  auto* recorder = object->AddComponent<LifecycleRecorder>(journal, "a");
  Frame();
  recorder->SetEnabled(false);
  Frame();
  object->SetActive(false);
  recorder->SetEnabled(true);
  Frame();
  EXPECT_EQ(recorder->updates, 1);
  object->SetActive(true);
  Frame();
  EXPECT_EQ(recorder->updates, 2);
}

TEST_F(SceneLifecycleTest, DestroyWaitsForTheEndOfTheFrameThenHandlesReadNone) {
  engine::GameObject* parent = scene.CreateObject("Parent");
  engine::GameObject* child = scene.CreateObject("Child", parent);
  parent->AddComponent<LifecycleRecorder>(journal, "parent");
  auto* childRecorder = child->AddComponent<LifecycleRecorder>(journal, "child");
  engine::Ref<engine::GameObject> parentRef(parent);
  engine::Ref<LifecycleRecorder> childRef(childRecorder);
  Frame();
  journal.clear();

  scene.Destroy(parent);
  EXPECT_TRUE(parentRef.alive()) << "still there until the end of the frame";
  EXPECT_EQ(scene.FindByName("Child"), child);

  Frame();
  // The child goes with its parent although only the parent was destroyed. Both still update, then
  // the whole subtree is disabled before anything gets OnDestroy, children first in each step.
  EXPECT_THAT(journal, ElementsAre("parent.Update", "child.Update", "child.OnDisable", "parent.OnDisable",
                                   "child.OnDestroy", "parent.OnDestroy"));
  EXPECT_FALSE(parentRef.alive());
  EXPECT_FALSE(childRef.alive());
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_EQ(scene.FindByName("Child"), nullptr);
}

TEST_F(SceneLifecycleTest, AStaleHandleNeverReachesAnObjectInItsReusedSlot) {
  engine::Ref<engine::GameObject> stale(scene.CreateObject("Old"));
  scene.Destroy(stale.get());
  // Frees the old object's slot now, so that the next object made may take it. The old handle must
  // give null even then.
  scene.FlushDestroys();
  engine::GameObject* fresh = scene.CreateObject("New");
  EXPECT_EQ(stale.get(), nullptr);
  EXPECT_EQ(engine::Ref<engine::GameObject>(fresh)->name(), "New");
}

TEST_F(SceneLifecycleTest, ObjectsNeverWokenGetNoDestroyStep) {
  engine::GameObject* object = scene.CreateObject("Sleeping");
  // Inactive before the recorder is added, so it never gets Awake; without that it is owed neither
  // OnDisable nor OnDestroy.
  object->SetActive(false);
  object->AddComponent<LifecycleRecorder>(journal, "sleeping");
  scene.Destroy(object);
  scene.FlushDestroys();
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(SceneLifecycleTest, DestroyFromOnDestroyIsAlsoCarriedOut) {
  struct Chain : engine::Component {
    engine::Ref<engine::GameObject> next;
    void OnDestroy() override {
      // Queues another destroy while the queue is being worked through.
      if (next) scene().Destroy(next.get());
    }
  };
  engine::GameObject* first = scene.CreateObject("First");
  engine::GameObject* second = scene.CreateObject("Second");
  first->AddComponent<Chain>()->next = second;
  engine::Ref<engine::GameObject> secondRef(second);
  scene.Destroy(first);
  // A single frame has to carry out both destroys: the first object's, and the one its OnDestroy
  // asks for.
  Frame();
  EXPECT_FALSE(secondRef.alive());
}

}  // namespace
