/*
 * Covers a process-wide message bus that calls pairs of receiver and method by message name, with
 * or without a Bundle of values. Listeners write their names to a journal, and the order of the
 * entries shows who ran and when. Because the bus outlives a case, the fixture gives each one its
 * own message name and unregisters its listeners afterwards. The cases fix the rules for
 * duplicates, changes and nested sends during a broadcast, exceptions and destroyed receivers, and
 * the last one covers Bundle's typed reads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/Messenger.hpp"
#include "engine/core/Engine.hpp"

using app::library::Bundle;
using app::library::Messenger;
using ::testing::ElementsAre;

namespace {

// A receiver that records its calls; `onPlain` lets a case act inside a broadcast.
struct Listener {
  std::string name;
  std::vector<std::string>* journal;
  std::function<void()> onPlain;

  void Plain() {
    journal->push_back(name);
    if (onPlain) onPlain();
  }
  void Other() { journal->push_back(name + ".other"); }
  void WithBundle(Bundle& b) {
    // Shows in the journal whether values came along: "b(empty)" for a broadcast without a bundle,
    // "b(7)" for one whose id is 7. A filled bundle without an int "id" would throw here.
    journal->push_back(name + (b.empty() ? "(empty)" : "(" + std::to_string(b.Get<int>("id")) + ")"));
  }
};

class MessengerTest : public ::testing::Test {
 protected:
  // Each case uses its own message name: the bus is process-wide.
  std::string msg = std::string("Messages.TEST_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::vector<std::string> journal;
  Listener a{"a", &journal, {}};
  Listener b{"b", &journal, {}};

  // Leaves the bus as it was: removes whatever this case left registered.
  void TearDown() override {
    // Removes one registration at a time, since the same handler can be present more than once. It
    // stops at a count of zero or when a removal changes nothing; without the second stop the loop
    // would never end while the remaining handlers belong to the other listener or method.
    auto drain = [this](auto remove, auto count) {
      for (std::size_t before = count(); before != 0; before = count()) {
        remove();
        if (count() == before) break;
      }
    };
    for (Listener* l : {&a, &b}) {
      for (auto method : {&Listener::Plain, &Listener::Other}) {
        drain([&] { Messenger::RemoveListener(msg, l, method); }, [&] { return Messenger::PlainHandlerCount(msg); });
      }
      drain([&] { Messenger::RemoveListener(msg, l, &Listener::WithBundle); },
            [&] { return Messenger::BundleHandlerCount(msg); });
    }
  }
};

TEST_F(MessengerTest, HandlersAreEqualByReceiverAndMethod) {
  // Handlers made separately compare equal, which is what lets a removal name the receiver and
  // method again instead of keeping the handler that was added.
  EXPECT_TRUE(Messenger::MakeHandler(&a, &Listener::Plain) == Messenger::MakeHandler(&a, &Listener::Plain));
  EXPECT_FALSE(Messenger::MakeHandler(&a, &Listener::Plain) == Messenger::MakeHandler(&b, &Listener::Plain));
  EXPECT_FALSE(Messenger::MakeHandler(&a, &Listener::Plain) == Messenger::MakeHandler(&a, &Listener::Other));
}

TEST_F(MessengerTest, AHandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
  Messenger::AddListener(msg, &a, &Listener::Plain);
  Messenger::AddListener(msg, &b, &Listener::Plain);
  Messenger::AddListener(msg, &a, &Listener::Plain);
  Messenger::Broadcast(msg);
  EXPECT_THAT(journal, ElementsAre("a", "b", "a"));

  journal.clear();
  Messenger::RemoveListener(msg, &a, &Listener::Plain);
  Messenger::Broadcast(msg);
  // Taking out the first occurrence would have left "b", "a" instead.
  EXPECT_THAT(journal, ElementsAre("a", "b")) << "the last occurrence goes";
}

TEST_F(MessengerTest, RemovingTheLastHandlerDropsTheEntryAndAddingAgainWorks) {
  Messenger::AddListener(msg, &a, &Listener::Plain);
  Messenger::RemoveListener(msg, &a, &Listener::Plain);
  EXPECT_FALSE(Messenger::HasEntry(msg));
  // With no entry for the name, a broadcast calls nobody and does not fail.
  Messenger::Broadcast(msg);
  EXPECT_TRUE(journal.empty());

  Messenger::RemoveListener(msg, &a, &Listener::Plain);  // no entry: logged, harmless
  Messenger::AddListener(msg, &a, &Listener::Plain);
  Messenger::Broadcast(msg);
  EXPECT_THAT(journal, ElementsAre("a"));
}

TEST_F(MessengerTest, PlainHandlersRunBeforeBundleHandlersWhichNeverGetNone) {
  // The bundle handler is added first and still runs second: order of adding does not count
  // between the two kinds.
  Messenger::AddListener(msg, &b, &Listener::WithBundle);
  Messenger::AddListener(msg, &a, &Listener::Plain);
  Messenger::Broadcast(msg);
  Messenger::Broadcast(msg, Bundle().Set("id", 7));
  EXPECT_THAT(journal, ElementsAre("a", "b(empty)", "a", "b(7)"));
}

TEST_F(MessengerTest, ChangesDuringABroadcastFollowTheSnapshotRules) {
  // A plain handler removing a later plain handler does not stop it in this
  // broadcast; removing a bundle handler does, because that list is taken later.
  a.onPlain = [&] {
    Messenger::RemoveListener(msg, &b, &Listener::Plain);
    Messenger::RemoveListener(msg, &b, &Listener::WithBundle);
  };
  Messenger::AddListener(msg, &a, &Listener::Plain);
  Messenger::AddListener(msg, &b, &Listener::Plain);
  Messenger::AddListener(msg, &b, &Listener::WithBundle);
  Messenger::Broadcast(msg);
  // The plain call to b still comes from the list taken at the start, while "b(empty)" is missing
  // because that handler was gone before the bundle list was taken.
  EXPECT_THAT(journal, ElementsAre("a", "b"));

  journal.clear();
  // At this point a is the one handler left, so b's return to the list can only come from this
  // callback.
  a.onPlain = [&] { Messenger::AddListener(msg, &b, &Listener::Plain); };
  Messenger::Broadcast(msg);
  EXPECT_THAT(journal, ElementsAre("a")) << "an addition counts from the next broadcast";
  a.onPlain = nullptr;
}

TEST_F(MessengerTest, ANestedBroadcastRunsToItsEndBeforeTheOuterGoesOn) {
  const std::string inner = msg + "_INNER";
  Listener c{"c", &journal, {}};
  a.onPlain = [&] { Messenger::Broadcast(inner); };
  Messenger::AddListener(msg, &a, &Listener::Plain);
  Messenger::AddListener(msg, &b, &Listener::Plain);
  Messenger::AddListener(inner, &c, &Listener::Plain);
  Messenger::Broadcast(msg);
  EXPECT_THAT(journal, ElementsAre("a", "c", "b"));
  // TearDown drains msg alone, and c lives on this function's stack, so its registration under the
  // inner name has to be removed here.
  Messenger::RemoveListener(inner, &c, &Listener::Plain);
}

TEST_F(MessengerTest, AFailingHandlerEndsTheBroadcastAndReachesTheSender) {
  a.onPlain = [] { throw std::runtime_error("handler failed"); };
  Messenger::AddListener(msg, &a, &Listener::Plain);
  Messenger::AddListener(msg, &b, &Listener::Plain);
  EXPECT_THROW(Messenger::Broadcast(msg), std::runtime_error);
  // The listener notes its name before it throws, so "a" is present. The exception leaves the
  // broadcast before b's turn.
  EXPECT_THAT(journal, ElementsAre("a"));
}

TEST_F(MessengerTest, ADestroyedComponentReceiverIsSkipped) {
  struct Receiver : engine::Component {
    int calls = 0;
    void OnMessage() { ++calls; }
  };
  engine::Engine e;
  engine::GameObject* object = e.scene().CreateObject("Receiver");
  Receiver* receiver = object->AddComponent<Receiver>();
  // One handler value serves for adding and removing, so the removal at the end does not have to
  // build another from a pointer to a destroyed receiver.
  auto handler = Messenger::MakeHandler(receiver, &Receiver::OnMessage);
  Messenger::AddListener(msg, handler);
  Messenger::Broadcast(msg);
  EXPECT_EQ(receiver->calls, 1);
  e.scene().Destroy(object);
  // Destroy alone leaves the object waiting for the end of a frame. No frame runs in this case, so
  // the flush is what really frees it.
  e.scene().FlushDestroys();
  Messenger::Broadcast(msg);  // must not touch freed memory
  Messenger::RemoveListener(msg, handler);
  EXPECT_FALSE(Messenger::HasEntry(msg));
}

TEST(BundleTest, TypedReadsFailLoudlyOnAbsentOrMismatchedValues) {
  Bundle bundle;
  bundle.Set("id", 3).Set("name", std::string("wheel"));
  EXPECT_EQ(bundle.Get<int>("id"), 3);
  EXPECT_EQ(*bundle.Find<std::string>("name"), "wheel");
  // Find treats absence as normal and returns null, whereas Get throws. A value of another type
  // makes both of them throw.
  EXPECT_EQ(bundle.Find<std::string>("absent"), nullptr);
  EXPECT_THROW(bundle.Get<int>("absent"), std::out_of_range);
  EXPECT_THROW(bundle.Get<int>("name"), std::bad_any_cast);
  EXPECT_THROW(bundle.Find<std::string>("id"), std::bad_any_cast);
  // Setting a key that is already present replaces its value.
  bundle.Set("id", 4);
  EXPECT_EQ(bundle.Get<int>("id"), 4);
}

}  // namespace
