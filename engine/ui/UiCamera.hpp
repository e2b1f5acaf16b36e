#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// How world-space canvases meet the screen: an orthographic camera looking
// down -z, `halfHeight` world units from the screen's centre to its top edge.
struct UiCamera {
  Vector2 center{};
  float halfHeight = 6.4f;

  float PixelsPerUnit(Vector2 screen) const { return halfHeight > 0 ? screen.y * 0.5f / halfHeight : 0; }
  Vector2 WorldToScreen(const Vector3& world, Vector2 screen) const {
    const float k = PixelsPerUnit(screen);
    return {screen.x * 0.5f + (world.x - center.x) * k, screen.y * 0.5f + (world.y - center.y) * k};
  }
  Vector3 ScreenToWorld(Vector2 point, Vector2 screen) const {
    const float k = PixelsPerUnit(screen);
    if (k == 0) return {center.x, center.y, 0};
    return {center.x + (point.x - screen.x * 0.5f) / k, center.y + (point.y - screen.y * 0.5f) / k, 0};
  }
};

}  // namespace engine
