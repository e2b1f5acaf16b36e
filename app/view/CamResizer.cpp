/*
 * Turns the screen's pixel size into one factor, never below 1, that scales the reference half
 * extents. Awake applies it once to the camera on the same object, if there is one, while the
 * static helpers work it out afresh on each call.
 */
#include "app/view/CamResizer.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {
namespace {

float ShapeFactorOf(engine::Engine& engine) {
  const engine::PixelSize screen = engine.Subsystem<engine::Renderer>().screenSize();
  return CamResizer::ShapeFactor(screen.width, screen.height);
}

// For the static helpers, which are asked with no component at hand.
float CurrentShapeFactor() { return ShapeFactorOf(engine::Engine::Current()); }

}  // namespace

float CamResizer::ShapeFactor(int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0) return 1.0f;  // no screen yet: the reference shape
  const float aspect = static_cast<float>(heightPixels) / static_cast<float>(widthPixels);
  // A 1080 x 2400 screen has an aspect of 2.222, so the factor is 1.25 and the half height becomes
  // 8. A 1920 x 1080 one gives 0.316, which is raised to 1.
  return std::max(aspect / 1.7777778f, 1.0f);
}

float CamResizer::ScreenHalfHeight() { return CurrentShapeFactor() * BaseScreenHalfHeight; }
float CamResizer::ScreenHalfWidth() { return CurrentShapeFactor() * BaseScreenHalfWidth; }

void CamResizer::Awake() {
  if (auto* camera = gameObject()->GetComponent<engine::Camera>())
    camera->SetOrthographicSize(ShapeFactorOf(engine()) * BaseScreenHalfHeight);
}

}  // namespace app
