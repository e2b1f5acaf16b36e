/*
 * Copies the threshold to the Image once, in Awake, so later changes to the field do not reach it.
 */
#include "app/view/OpaqueClickButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace app {

void OpaqueClickButton::Awake() {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->alphaHitTestMinimumThreshold = _alphaThreshold;
}

}  // namespace app
