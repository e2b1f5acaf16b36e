#pragma once
#include "app/view/ToggleButton.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Ref.hpp"

namespace app {

// Shows its cross while unchecked and hides it while checked.
class CrossToggleButton : public ToggleButton {
 public:
  void SetCrossObject(engine::GameObject* cross) { _crossObject = cross; }

 protected:
  void UpdateState() override {
    if (engine::GameObject* cross = _crossObject.get()) cross->SetActive(!IsChecked());
  }

 private:
  engine::Ref<engine::GameObject> _crossObject;
};

}  // namespace app
