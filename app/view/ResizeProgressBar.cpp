/*
 * Resizes and shifts the progress image together so that one edge stays put. Awake must run first:
 * each fill is computed from the position and size it stored, so repeated calls don't add up.
 */
#include "app/view/ResizeProgressBar.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/RectTransform.hpp"

namespace app {

void ResizeProgressBar::Awake() {
  if (engine::Image* image = _progressImage.get()) {
    engine::RectTransform* rect = image->rectTransform();
    _initPosition = rect->localPosition();
    _initSize = rect->sizeDelta();
  }
}

void ResizeProgressBar::SetProgress(float progress) {
  engine::Image* image = _progressImage.get();
  if (!image) return;
  engine::RectTransform* rect = image->rectTransform();
  const float p = std::clamp(progress, 0.0f, 1.0f);
  engine::Vector3 position = _initPosition;
  engine::Vector2 size = _initSize;
  switch (_direction) {
    case Direction::Left:
    case Direction::Right: {
      // Half the lost width moves the centre towards the fixed edge. With a centred pivot, width
      // 200 and p 0.25 leave 50 and shift 75 left, so the left edge stays at -100.
      const float k = _direction == Direction::Left ? -0.5f : 0.5f;
      size.x = p * _initSize.x;
      position.x = _initPosition.x + (1 - p) * _initSize.x * k;
      break;
    }
    case Direction::Top:
    case Direction::Bot: {
      const float k = _direction == Direction::Top ? 0.5f : -0.5f;
      size.y = p * _initSize.y;
      position.y = _initPosition.y + (1 - p) * _initSize.y * k;
      break;
    }
    default:
      throw std::out_of_range("direction");
  }
  rect->SetSizeDelta(size);
  rect->SetLocalPosition(position);
}

}  // namespace app
