/*
 * Pins down how the engine makes, finds, replaces and destroys a subsystem of a given type.
 * Counter notes its construction and destruction in a global journal, which outlives the engine so
 * that the order of teardown can be read afterwards; for the same reason each case has to clear it
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

std::vector<std::string> g_journal;

struct Counter {
  explicit Counter(engine::Engine&) { g_journal.push_back("made"); }
  ~Counter() { g_journal.push_back("gone"); }
  int value = 0;
};

// Reaches the subsystem while the scene is being torn down, as an audio
// source stopping its voice would.
class UsesCounterOnDestroy : public engine::Component {
 protected:
  void OnDestroy() override {
    auto* counter = engine::Engine::Current().FindSubsystem<Counter>();
    g_journal.push_back(counter ? "reached" : "missing");
  }
};

TEST(EngineSubsystem, IsMadeOnceOnFirstUseAndOutlivesTheScene) {
  g_journal.clear();
  {
    engine::Engine engine;
    engine.scene().CreateObject("User")->AddComponent<UsesCounterOnDestroy>();
    // Finding does not create: the result is null until Subsystem has been called once.
    EXPECT_EQ(engine.FindSubsystem<Counter>(), nullptr);
    engine.Subsystem<Counter>().value = 7;
    EXPECT_EQ(engine.Subsystem<Counter>().value, 7);
  }
  EXPECT_EQ(g_journal, (std::vector<std::string>{"made", "reached", "gone"}));
}

TEST(EngineSubsystem, AnInstalledOneReplacesTheEarlierOne) {
  g_journal.clear();
  engine::Engine engine;
  engine.Subsystem<Counter>().value = 1;
  auto replacement = std::make_unique<Counter>(engine);
  replacement->value = 2;
  engine.InstallSubsystem(std::move(replacement));
  EXPECT_EQ(engine.Subsystem<Counter>().value, 2);
  // Installing destroys the earlier counter at once. The replacement is still held by the engine
  // here, hence two "made" and one "gone".
  EXPECT_EQ(g_journal, (std::vector<std::string>{"made", "made", "gone"}));
}

}  // namespace
