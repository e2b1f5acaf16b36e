#include "app/roulette/WheelStageFitter.hpp"

#include <algorithm>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void WheelStageFitter::Fit() {
  auto* stage = static_cast<engine::RectTransform*>(transform());
  const engine::RectTransform* room = stage->parentRect();
  if (!room) return;
  const engine::Vector2 size = room->size();
  const float roomHeight = size.y - topReserve - bottomReserve;
  if (roomHeight <= 0 || size.x <= 0) return;
  const float scale = std::min({1.0f, roomHeight / stageHeight, size.x / stageWidth});
  if (stage->localScale().x != scale) stage->SetLocalScale({scale, scale, 1});
  // The middle of the room, the wheel's centre a little above the stage's
  // middle so the pointer fits beneath it.
  const engine::Vector2 at{0, (bottomReserve - topReserve) / 2 + (stageHeight - stageWidth) / 2 * scale};
  if (stage->anchoredPosition() != at) stage->SetAnchoredPosition(at);
}

}  // namespace app
