// The scene keeps its start and update lists between frames; these cases
// change the tree while a frame runs and between frames and check that every
// step still reaches exactly whom a fresh walk of the tree would reach.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/scene/Ref.hpp"
#include "tests/support/LifecycleRecorder.hpp"

using ::testing::ElementsAre;
using test::LifecycleRecorder;

namespace {

// A recorder that also does something of its own in each Update.
class ActingRecorder : public LifecycleRecorder {
 public:
  using LifecycleRecorder::LifecycleRecorder;
  std::function<void()> onUpdate;
  std::function<void()> onStart;

 protected:
  // The base writes its entry first, so "a.Start" stands in the journal ahead of whatever the
  // action causes. The exchange empties the member before the call: the action runs once, and may
  // set a new one for a later frame.
  void Start() override {
    LifecycleRecorder::Start();
    if (onStart) std::exchange(onStart, nullptr)();
  }
  // Works like Start above, which is why an action set before one frame does not repeat in the
  // next.
  void Update() override {
    LifecycleRecorder::Update();
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

// A component of the kind most UI is: it has no Update of its own.
class StartOnly : public engine::Component {
 public:
  explicit StartOnly(std::vector<std::string>& journal) : journal_(journal) {}

 protected:
  void Start() override { journal_.push_back("still.Start"); }
  void OnDisable() override { journal_.push_back("still.OnDisable"); }

 private:
  // Only a reference, so the journal must outlive the component.
  std::vector<std::string>& journal_;
};

class SceneFrameListsTest : public ::testing::Test {
 protected:
  void Frame() { engine.RunFrame(1.0 / 60.0); }
  // The journal of the next frame alone.
  std::vector<std::string> NextFrame() {
    // Drops what was written since the last frame, such as the Awake and OnEnable of components
    // added in between.
    journal.clear();
    Frame();
    return journal;
  }
  ActingRecorder* Add(engine::GameObject* object, const char* label, int order = 0) {
    return object->AddComponent<ActingRecorder>(journal, label, order);
  }

  // Declared before the engine and so destroyed after it; components may still write here while
  // the scene is torn down.
  std::vector<std::string> journal;
  engine::Engine engine;
  engine::Scene& scene = engine.scene();
};

// Both newcomers wake at once, inside a's Update, but Start and Update wait for the next frame.
// There c leads in both steps: its order of -5 beats the default 0, although its object was made
// last.
TEST_F(SceneFrameListsTest, AComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  engine::GameObject* object = scene.CreateObject("A");
  ActingRecorder* a = Add(object, "a");
  Frame();
  a->onUpdate = [&] {
    Add(object, "b");
    Add(scene.CreateObject("C"), "c", -5);
  };
  EXPECT_THAT(NextFrame(), ElementsAre("a.Update", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"));
  EXPECT_THAT(NextFrame(), ElementsAre("c.Start", "b.Start", "c.Update", "a.Update", "b.Update"));
  EXPECT_THAT(NextFrame(), ElementsAre("c.Update", "a.Update", "b.Update"));
}

TEST_F(SceneFrameListsTest, AComponentEnabledDuringStartStartsTheNextFrame) {
  engine::GameObject* object = scene.CreateObject("A");
  ActingRecorder* a = Add(object, "a");
  ActingRecorder* b = Add(object, "b");
  // Adding b already woke it; switching it off before any frame leaves it awake but not started.
  b->SetEnabled(false);
  // b is enabled when this frame's starts are already under way, so only its OnEnable comes now.
  // It gets no Update either, since a component must have started first.
  a->onStart = [&] { b->SetEnabled(true); };
  EXPECT_THAT(NextFrame(), ElementsAre("a.Start", "b.OnEnable", "a.Update"));
  EXPECT_THAT(NextFrame(), ElementsAre("b.Start", "a.Update", "b.Update"));
}

TEST_F(SceneFrameListsTest, ChangesMadeByAnUpdateReachTheOthersAsAFreshWalkWould) {
  struct Case {
    const char* what;
    // Run by a's Update on the second frame; b, c and their objects are started by then.
    std::function<void(engine::Scene&, ActingRecorder* b, ActingRecorder* c)> act;
    // Begins with "a.Update" in each case, because a writes its entry before it acts.
    std::vector<std::string> sameFrame;
    std::vector<std::string> nextFrame;
  };
  // The first two cases differ on purpose: a destroyed component loses its Update at once, while
  // the components of a destroyed object still get theirs. OnDisable and OnDestroy come at the end
  // of the frame in both.
  const Case cases[] = {
      {"a destroyed component is not called, now or later",
       [](engine::Scene& s, ActingRecorder* b, ActingRecorder*) { s.Destroy(b); },
       {"a.Update", "c.Update", "b.OnDisable", "b.OnDestroy"},
       {"a.Update", "c.Update"}},
      {"a destroyed object still runs its frame, then goes",
       [](engine::Scene& s, ActingRecorder* b, ActingRecorder*) { s.Destroy(b->gameObject()); },
       {"a.Update", "b.Update", "c.Update", "b.OnDisable", "b.OnDestroy"},
       {"a.Update", "c.Update"}},
      {"a disabled one is skipped at once",
       [](engine::Scene&, ActingRecorder* b, ActingRecorder*) { b->SetEnabled(false); },
       {"a.Update", "b.OnDisable", "c.Update"},
       {"a.Update", "c.Update"}},
      {"a deactivated object is skipped at once",
       [](engine::Scene&, ActingRecorder*, ActingRecorder* c) { c->gameObject()->SetActive(false); },
       {"a.Update", "c.OnDisable", "b.Update"},
       {"a.Update", "b.Update"}},
      {"one switched off and on again within the frame still runs",
       [](engine::Scene&, ActingRecorder*, ActingRecorder* c) {
         // Both switches happen during a's Update, before c's turn, so c is enabled again when its
         // turn comes and keeps its place.
         c->SetEnabled(false);
         c->SetEnabled(true);
       },
       {"a.Update", "c.OnDisable", "c.OnEnable", "b.Update", "c.Update"},
       {"a.Update", "b.Update", "c.Update"}},
      {"moving an object first keeps this frame's order and changes the next",
       [](engine::Scene&, ActingRecorder*, ActingRecorder* c) { c->gameObject()->SetSiblingIndex(0); },
       {"a.Update", "b.Update", "c.Update"},
       {"c.Update", "a.Update", "b.Update"}},
      {"reparenting moves it in tree order",
       [](engine::Scene&, ActingRecorder* b, ActingRecorder* c) { b->gameObject()->SetParent(c->gameObject()); },
       {"a.Update", "b.Update", "c.Update"},
       {"a.Update", "c.Update", "b.Update"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Each case gets a log and an engine of its own, so no change to the tree carries over. The
    // log comes first, to outlive the engine.
    std::vector<std::string> log;
    engine::Engine own;
    engine::Scene& s = own.scene();
    auto add = [&](const char* label) { return s.CreateObject(label)->AddComponent<ActingRecorder>(log, label); };
    ActingRecorder* a = add("a");
    ActingRecorder* b = add("b");
    ActingRecorder* c = add("c");
    // Starts all three, so that the frames compared below hold no Start entries.
    own.RunFrame(1.0 / 60.0);
    // a was made first and all orders are equal, so it updates first and its action runs before b
    // and c have had their turn.
    a->onUpdate = [&] { test.act(s, b, c); };
    log.clear();
    own.RunFrame(1.0 / 60.0);
    EXPECT_EQ(log, test.sameFrame);
    log.clear();
    own.RunFrame(1.0 / 60.0);
    EXPECT_EQ(log, test.nextFrame);
  }
}

TEST_F(SceneFrameListsTest, ExecutionOrderLeadsAndTreeOrderBreaksTiesThroughEveryChange) {
  engine::GameObject* first = scene.CreateObject("First");
  engine::GameObject* second = scene.CreateObject("Second");
  Add(first, "first");
  Add(second, "second");
  Add(scene.CreateObject("Child", first), "child");
  // Sits on the second object, yet its order of -1 puts it ahead of everything. The other three
  // share order 0 and follow the tree: First, its child, then Second.
  Add(second, "early", -1);
  Frame();
  EXPECT_THAT(NextFrame(), ElementsAre("early.Update", "first.Update", "child.Update", "second.Update"));

  // Changes the tree order only, so the tie among the order 0 components is settled anew while
  // "early" keeps the lead.
  second->SetSiblingIndex(0);
  EXPECT_THAT(NextFrame(), ElementsAre("early.Update", "second.Update", "first.Update", "child.Update"));

  first->SetActive(false);
  first->SetActive(true);
  EXPECT_THAT(NextFrame(), ElementsAre("early.Update", "second.Update", "first.Update", "child.Update"))
      << "off and on again keeps its place";

  // Order 3 sends "late" behind "last", although its object stands earlier in the tree.
  Add(first, "late", 3);
  Add(scene.CreateObject("Last"), "last");
  NextFrame();  // they start
  EXPECT_THAT(NextFrame(),
              ElementsAre("early.Update", "second.Update", "first.Update", "child.Update", "last.Update", "late.Update"));
}

TEST_F(SceneFrameListsTest, AComponentWithoutUpdateStillStartsAndLeavesAsBefore) {
  engine::GameObject* object = scene.CreateObject("A");
  object->AddComponent<StartOnly>(journal);
  engine::Ref<engine::Component> still(object->GetComponent<StartOnly>());
  Add(object, "a");
  // Equal order on the same object: the component added first starts first.
  EXPECT_THAT(NextFrame(), ElementsAre("still.Start", "a.Start", "a.Update"));
  EXPECT_THAT(NextFrame(), ElementsAre("a.Update"));
  EXPECT_THAT(NextFrame(), ElementsAre("a.Update"));

  // The OnDisable entries this causes are cleared by NextFrame before it runs, so the check sees
  // only whether Start comes again.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_THAT(NextFrame(), ElementsAre("a.Update")) << "a started component does not start again";
  scene.Destroy(object);
  // The object gets its last Update before it goes. Within it, the component added later is
  // disabled first. StartOnly writes nothing in OnDestroy, so only a's entry shows.
  EXPECT_THAT(NextFrame(), ElementsAre("a.Update", "a.OnDisable", "still.OnDisable", "a.OnDestroy"));
  EXPECT_FALSE(still.alive());
}

}  // namespace
