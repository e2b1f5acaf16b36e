/*
 * Each frame sets the size from the curve at the elapsed share of Duration, then advances the
 * time.
 */
#include "app/view/DemoSizeChanger.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void DemoSizeChanger::Update() {
  engine::RectTransform* target = Target.get();
  if (!target || Duration <= 0) return;
  const float t = std::clamp(SizeCurve.Evaluate(_elapsedTime / Duration), 0.0f, 1.0f);
  target->SetSizeDelta(MinSize + (MaxSize - MinSize) * t);
  _elapsedTime += static_cast<float>(engine().clock().deltaTime());
  // Subtracting keeps the overshoot, so the rhythm does not slip.
  if (_elapsedTime > Duration) _elapsedTime -= Duration;
}

}  // namespace app
