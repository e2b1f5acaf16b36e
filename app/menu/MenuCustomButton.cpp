#include "app/menu/MenuCustomButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace app {

void MenuCustomButton::Start() {
  UpdateView();
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    engine::Ref<MenuCustomButton> self(this);
    button->onClick.AddListener([self] {
      if (MenuCustomButton* live = self.get()) live->Toggle();
    });
  }
}

void MenuCustomButton::Toggle() {
  _checked = !_checked;
  UpdateView();
}

void MenuCustomButton::UpdateView() {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetSprite(_checked ? _commonCheckedSprite : _commonSprite);
}

}  // namespace app
