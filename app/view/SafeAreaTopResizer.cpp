#include "app/view/SafeAreaTopResizer.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void SafeAreaTopResizer::Awake() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return;
  const engine::DeviceInfo& device = engine().device();
  std::string model = device.model;
  std::transform(model.begin(), model.end(), model.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The device reports its notch in pixels; the bar is placed in canvas units.
  const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1;
  const engine::Vector2 at = rect->anchoredPosition();
  const float drop = model.find("ane-") != std::string::npos ? kFixedNotchOffset : device.safeAreaTopInset / pixelsPerUnit;
  // Only down: a button at a corner keeps its place along the edge.
  rect->SetAnchoredPosition({at.x, at.y - drop});
}

}  // namespace app
