#pragma once
#include "engine/base/Signal.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {
class Button;
}

namespace app {

// Taps on a button that another object owns and may replace (a ball made
// anew for each theme): it listens to the button it was last given, and
// only to that one, so handing the same or a new button over never piles
// handlers up.
class TouchTrigger : public engine::Component {
 public:
  engine::Signal<> onTap;

  void Watch(engine::Ref<engine::Button> button);
  const engine::Ref<engine::Button>& button() const { return _button; }

 protected:
  void OnDestroy() override;

 private:
  void Unwatch();

  engine::Ref<engine::Button> _button;
  engine::UiEvent<>::Id _listener = 0;
};

}  // namespace app
