#pragma once
#include "engine/scene/Component.hpp"
#include "engine/ui/UiEvent.hpp"

namespace app {

// A two-state button: each click of the Button on the same object flips it.
// Setting IsChecked always shows the state and tells the listeners, even
// when the value does not change.
class ToggleButton : public engine::Component {
 public:
  engine::UiEvent<bool> OnCheckChanged;

  bool IsChecked() const { return _isChecked; }
  void SetIsChecked(bool value);

 protected:
  virtual void UpdateState() = 0;
  void Awake() override;

 private:
  bool _isChecked = false;
};

}  // namespace app
