/*
 * Checks that a TouchTrigger passes on the clicks of one watched button at a time. Watch moves its
 * listener from the previous button to the new one, which the test follows through the listener
 * counts and through taps raised by invoking onClick directly.
 */
#include <gtest/gtest.h>

#include "app/triggers/TouchTrigger.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

engine::Button* NewButton(engine::Scene& scene, const char* name) {
  return scene.CreateObject<engine::RectTransform>(name)->AddComponent<engine::Button>();
}

TEST(TouchTrigger, TapsCountOnlyOnTheButtonLastWatchedAndHandlersNeverPileUp) {
  engine::Engine e;
  auto* trigger = e.scene().CreateObject("Tool")->AddComponent<app::TouchTrigger>();
  int taps = 0;
  trigger->onTap.Connect([&taps] { ++taps; });
  engine::Button* first = NewButton(e.scene(), "First");
  engine::Button* second = NewButton(e.scene(), "Second");

  trigger->Watch(engine::Ref<engine::Button>(first));
  trigger->Watch(engine::Ref<engine::Button>(first));
  EXPECT_EQ(first->onClick.listenerCount(), 1u) << "handed twice, bound once";
  first->onClick.Invoke();
  EXPECT_EQ(taps, 1);

  trigger->Watch(engine::Ref<engine::Button>(second));
  EXPECT_EQ(first->onClick.listenerCount(), 0u);
  first->onClick.Invoke();
  second->onClick.Invoke();
  EXPECT_EQ(taps, 2) << "the old button no longer counts";

  e.scene().Destroy(second->gameObject());
  // Destroy takes effect while the frame runs, so the trigger has to cope with a watched button
  // that no longer exists when Watch moves on.
  e.RunFrame(1.0 / 60.0);
  trigger->Watch(engine::Ref<engine::Button>(first));
  first->onClick.Invoke();
  EXPECT_EQ(taps, 3) << "a button that is gone is simply forgotten";

  e.scene().Destroy(trigger->gameObject());
  // Without the unbinding, first would keep a listener into the destroyed trigger and the last
  // click would call it.
  e.RunFrame(1.0 / 60.0);
  EXPECT_EQ(first->onClick.listenerCount(), 0u) << "a trigger that is gone leaves nothing bound";
  first->onClick.Invoke();
  EXPECT_EQ(taps, 3);
}

}  // namespace
