#pragma once
#include <string>

#include "app/view/ToggleButton.hpp"

namespace app {

// Shows one sprite on its Image while checked and another while not.
class SpriteSwapToggleButton : public ToggleButton {
 public:
  std::string _checkedSprite;
  std::string _uncheckedSprite;

 protected:
  void UpdateState() override;
};

}  // namespace app
