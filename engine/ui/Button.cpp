/*
 * Raises onClick for a click, unless the button is not interactable then.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
