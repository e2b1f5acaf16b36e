/*
 * Forwards clicks from the button last handed over to its own onTap signal.
 */
#include "app/triggers/TouchTrigger.hpp"

#include <utility>

#include "engine/ui/Button.hpp"

namespace app {

void TouchTrigger::Watch(engine::Ref<engine::Button> button) {
  // Must precede the assignment, which drops the reference needed to remove the old handler.
  Unwatch();
  _button = std::move(button);
  if (engine::Button* b = _button.get())
    _listener = b->onClick.Connect(this, [](TouchTrigger& trigger) { trigger.onTap.Emit(); });
}

void TouchTrigger::Unwatch() {
  if (engine::Button* old = _button.get()) old->onClick.RemoveListener(_listener);
  _listener = 0;
}

void TouchTrigger::OnDestroy() { Unwatch(); }

}  // namespace app
