#pragma once
#include "engine/math/Vector3.hpp"

namespace engine {

// A rotation. Euler angles are in degrees and compose as the engine's
// convention: around Z first, then X, then Y (so a 2D turn is a pure Z angle).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(const Vector3& degrees);
  static Quaternion AngleAxis(float degrees, const Vector3& axis);

  Quaternion operator*(const Quaternion& o) const;
  Vector3 Rotate(const Vector3& v) const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Euler angles in degrees, each in [0, 360).
  Vector3 ToEuler() const;
};

}  // namespace engine
