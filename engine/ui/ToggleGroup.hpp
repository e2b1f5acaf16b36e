#pragma once
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, a tap on the
// one that is on leaves it on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
