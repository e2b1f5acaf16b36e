/*
 * Converts between world units and screen pixels, with optional foreshortening for meshes. Every
 * projection ends in Project, which scales both axes by the screen height and flips y. The two
 * mesh variants first scale x and y by depth, then return z measured from the camera.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/scene/Transform.hpp"

namespace engine {

// The lower limit keeps the divisions by this size finite.
void Camera::SetOrthographicSize(float halfHeight) { orthographicSize_ = std::max(halfHeight, 0.001f); }

float Camera::PixelsPerUnit(PixelSize screen) const { return screen.height / (2.0f * orthographicSize_); }

// With a half height of 6.4 on a 720 x 1280 screen a unit is 100 pixels: a point one right of and
// one above the camera lands at (460, 540).
Vector2 Camera::Project(const Vector3& world, const Vector3& cameraPosition, float orthographicSize, PixelSize screen) {
  const float ppu = screen.height / (2.0f * orthographicSize);
  return {screen.width * 0.5f + (world.x - cameraPosition.x) * ppu, screen.height * 0.5f - (world.y - cameraPosition.y) * ppu};
}

Vector2 Camera::WorldToScreenPoint(const Vector3& world, PixelSize screen) const {
  return Project(world, transform()->position(), orthographicSize_, screen);
}

Vector3 Camera::ScreenToWorldPoint(const Vector2& pixel, PixelSize screen) const {
  const Vector3 eye = transform()->position();
  const float ppu = PixelsPerUnit(screen);
  return {eye.x + (pixel.x - screen.width * 0.5f) / ppu, eye.y - (pixel.y - screen.height * 0.5f) / ppu, eye.z + 10.0f};
}

// With a distance of 12, a point 4 nearer than the pivot grows by 12 / 8 = 1.5. The divisor's
// floor of 5% caps growth at 20 times and stops points behind the eye from flipping.
Vector3 Camera::ProjectMeshPoint(const Vector3& world, const Vector3& pivot, PixelSize screen) const {
  const Vector3 eye = transform()->position();
  Vector3 p = world;
  if (meshPerspective_ > 0) {
    // Nearer parts grow, further parts shrink, around the mesh's own centre,
    // so the object stays where the orthographic camera puts it.
    const float scale = meshPerspective_ / std::max(meshPerspective_ + (world.z - pivot.z), 0.05f * meshPerspective_);
    p = pivot + Vector3(world.x - pivot.x, world.y - pivot.y, 0) * scale;
  }
  const Vector2 s = Project(p, eye, orthographicSize_, screen);
  return {s.x, s.y, world.z - eye.z};
}

// The camera's own z is left out here and in ProjectFromEye's scale; the two must agree.
Vector3 Camera::EyePosition() const {
  const Vector3 at = transform()->position();
  return {at.x, at.y, -meshPerspective_};
}

Vector3 Camera::ProjectFromEye(const Vector3& world, PixelSize screen) const {
  const Vector3 at = transform()->position();
  Vector3 p = world;
  if (meshPerspective_ > 0) {
    const float scale = meshPerspective_ / std::max(meshPerspective_ + world.z, 0.05f * meshPerspective_);
    p = {at.x + (world.x - at.x) * scale, at.y + (world.y - at.y) * scale, world.z};
  }
  const Vector2 s = Project(p, at, orthographicSize_, screen);
  return {s.x, s.y, world.z - at.z};
}

}  // namespace engine
