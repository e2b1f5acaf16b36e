/*
 * Binds handlers to components through Signal and UiEvent and checks who is called, with what
 * value and in which order. A binding names its owner, and once that owner is destroyed the
 * handler is skipped without being removed. Recorders note each call they get, so the tests read
 * the outcome from their lists. Owners live in the engine's scene, while the signals are locals of
 * each test and can be fired after an owner has gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Signal.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/UiEvent.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes down every call it gets, so a test sees which owner heard what.
class Recorder : public engine::Component {
 public:
  void Clicked() { calls.push_back("click"); }
  void Switched(bool on) { calls.push_back(on ? "on" : "off"); }
  // Written as whole hundredths, so 0.25 becomes "slid 25" and no float formatting enters the
  // comparison.
  void Slid(float value) { calls.push_back("slid " + std::to_string(static_cast<int>(value * 100))); }
  void Typed(const std::string& text) { calls.push_back("typed " + text); }
  void Pressed(int digit) { calls.push_back("digit " + std::to_string(digit)); }

  std::vector<std::string> calls;
};

class SignalBindingTest : public ::testing::Test {
 protected:
  // Gives each recorder an object of its own, so destroying one leaves the others alone.
  Recorder* MakeRecorder(const std::string& name) {
    return engine.scene().CreateObject(name)->AddComponent<Recorder>();
  }
  // The flush matters: a destroy alone is only queued, and the owner would still be alive at the
  // next Emit. The pointer passed in must not be used afterwards.
  void DestroyNow(Recorder* recorder) {
    engine.scene().Destroy(recorder->gameObject());
    engine.scene().FlushDestroys();
  }

  engine::Engine engine;
};

TEST_F(SignalBindingTest, AHandlerWhoseOwnerIsDestroyedStaysSilentWhileOthersStillHear) {
  Recorder* gone = MakeRecorder("Gone");
  Recorder* kept = MakeRecorder("Kept");
  engine::Ref<Recorder> keptRef(kept);
  engine::Signal<> clicked;
  clicked.Connect(gone, &Recorder::Clicked);
  clicked.Connect(kept, &Recorder::Clicked);

  DestroyNow(gone);  // a raw `this` captured here would now be called on freed memory
  clicked.Emit();
  clicked.Emit();

  ASSERT_TRUE(keptRef.alive());
  EXPECT_THAT(keptRef->calls, ElementsAre("click", "click"));
}

TEST_F(SignalBindingTest, WidgetEventsForwardTheirValueToTheBoundMember) {
  Recorder* recorder = MakeRecorder("Settings");
  engine::UiEvent<> click;
  engine::UiEvent<bool> toggle;
  engine::UiEvent<float> slider;
  engine::UiEvent<const std::string&> field;
  click.Connect(recorder, &Recorder::Clicked);
  toggle.Connect(recorder, &Recorder::Switched);
  slider.Connect(recorder, &Recorder::Slid);
  field.Connect(recorder, &Recorder::Typed);
  // A second handler on the same event. Handlers run in the order they were connected, so
  // Invoke(true) gives "on" and then "click".
  toggle.Connect(recorder, &Recorder::Clicked);  // a member may ignore the value

  click.Invoke();
  toggle.Invoke(true);
  slider.Invoke(0.25f);
  field.Invoke("yes");
  toggle.Invoke(false);

  EXPECT_THAT(recorder->calls,
              ElementsAre("click", "on", "click", "slid 25", "typed yes", "off", "click"));
}

TEST_F(SignalBindingTest, ACallableTakingTheOwnerCarriesWhatTheBindingAddsAndDiesWithTheOwner) {
  Recorder* keyboard = MakeRecorder("Keyboard");
  engine::Ref<Recorder> keyboardRef(keyboard);
  std::vector<engine::UiEvent<>> keys(3);
  for (int digit = 0; digit < 3; ++digit)
    keys[static_cast<std::size_t>(digit)].Connect(keyboard, [digit](Recorder& owner) { owner.Pressed(digit); });

  // Fired out of order to show that each key kept its own digit and not the loop's last value.
  keys[2].Invoke();
  keys[0].Invoke();
  EXPECT_THAT(keyboard->calls, ElementsAre("digit 2", "digit 0"));

  DestroyNow(keyboard);
  // There is no recorder left to read, so the check is that these calls pass quietly and that the
  // handle reports the owner gone.
  for (auto& key : keys) key.Invoke();
  EXPECT_FALSE(keyboardRef.alive());
}

TEST_F(SignalBindingTest, ABoundHandlerIsDisconnectedByItsIdUnderEitherName) {
  Recorder* recorder = MakeRecorder("Owner");
  engine::Signal<bool> signal;
  engine::UiEvent<bool> event;
  const auto fromSignal = signal.Connect(recorder, &Recorder::Switched);
  const auto fromEvent = event.Connect(recorder, &Recorder::Switched);
  // Left connected on purpose: the single "click" at the end shows that only the handler with the
  // given id was removed.
  signal.Connect(recorder, &Recorder::Clicked);

  signal.Disconnect(fromSignal);
  event.RemoveListener(fromEvent);
  signal.Emit(true);
  event.Invoke(true);

  EXPECT_THAT(recorder->calls, ElementsAre("click"));
  EXPECT_FALSE(signal.IsConnected(fromSignal));
  EXPECT_EQ(event.listenerCount(), 0u);
}

TEST_F(SignalBindingTest, AnOwnerGoneBeforeBindingIsNeverCalled) {
  engine::Signal<> signal;
  // The cast supplies the owner's type, which a bare nullptr does not have.
  signal.Connect(static_cast<Recorder*>(nullptr), &Recorder::Clicked);
  signal.Emit();
  EXPECT_EQ(signal.Count(), 1u) << "the binding stays, silent, until disconnected";
}

}  // namespace
