/*
 * Picks the sprite whenever the base class reports a state; without an Image nothing is drawn.
 */
#include "app/view/SpriteSwapToggleButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace app {

void SpriteSwapToggleButton::UpdateState() {
  if (auto* image = gameObject()->GetComponent<engine::Image>())
    image->SetSprite(IsChecked() ? _checkedSprite : _uncheckedSprite);
}

}  // namespace app
