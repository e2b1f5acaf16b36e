#pragma once
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// The 2D camera: orthographic, looking along +z from its transform's
// position (objects with a larger z are further away). The visible half
// height is `orthographicSize` world units (6.4 on the app's portrait screen);
// the width follows the screen's aspect, so nothing is distorted.
class Camera : public Component {
 public:
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight);
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }
  // Distance of the eye used for the foreshortening of 3D meshes around their
  // own centre (0: none, pure orthographic).
  float meshPerspectiveDistance() const { return meshPerspective_; }
  void SetMeshPerspectiveDistance(float distance) { meshPerspective_ = distance; }

  float PixelsPerUnit(PixelSize screen) const;
  // Pixels, origin top left, y down.
  Vector2 WorldToScreenPoint(const Vector3& world, PixelSize screen) const;
  // z of the result is the camera's own z plus 10 (a point in front of it).
  Vector3 ScreenToWorldPoint(const Vector2& pixel, PixelSize screen) const;
  // For a vertex of a 3D mesh whose centre is `pivot`: x, y in pixels and z the
  // depth behind the camera, with the mesh foreshortened around its centre.
  Vector3 ProjectMeshPoint(const Vector3& world, const Vector3& pivot, PixelSize screen) const;
  // The same vertex seen from one eye, in true perspective: the eye sits
  // meshPerspectiveDistance() in front of the z = 0 plane, opposite the
  // camera's centre, so that plane keeps the orthographic scale; nearer
  // points grow, further ones shrink, and an object off the centre is seen
  // a little from the side. Without a distance it is the orthographic view.
  Vector3 ProjectFromEye(const Vector3& world, PixelSize screen) const;
  // Where that eye is, in world space.
  Vector3 EyePosition() const;

  // The projection itself, for a camera at `cameraPosition` (used by tests
  // and by the renderer when the scene has no camera).
  static Vector2 Project(const Vector3& world, const Vector3& cameraPosition, float orthographicSize, PixelSize screen);

 private:
  float orthographicSize_ = 6.4f;
  Color background_ = Color::Bytes(20, 22, 38);
  float meshPerspective_ = 12.0f;
};

}  // namespace engine
