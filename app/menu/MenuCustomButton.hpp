#pragma once
#include <string>

#include "engine/scene/Component.hpp"

namespace app {

// Gives a tool button of the menu its checked or unchecked look.
class MenuCustomButton : public engine::Component {
 public:
  std::string _commonSprite;
  std::string _commonCheckedSprite;

  void Toggle();
  void UpdateView();
  bool checked() const { return _checked; }

 protected:
  void Start() override;

 private:
  bool _checked = false;
};

}  // namespace app
