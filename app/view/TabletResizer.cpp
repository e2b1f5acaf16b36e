/*
 * Checks the screen's shape once, at Awake, and leaves the scaler alone unless it is wide: 1536 by
 * 2048 gives 0.75 and switches, 1080 by 1920 gives 0.56 and doesn't.
 */
#include "app/view/TabletResizer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace app {

void TabletResizer::Awake() {
  const engine::PixelSize screen = engine().Subsystem<engine::Renderer>().screenSize();
  if (screen.height <= 0) return;
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  if (aspect <= kWideAspect) return;
  if (auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>()) scaler->referenceResolution = {1050, 600};
}

}  // namespace app
